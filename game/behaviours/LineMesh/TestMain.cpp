/*
 * Drives one LineMeshRenderer by itself: Start creates its mesh, then each Update passes the main
 * camera's forward vector; without a main camera a pending rebuild waits.
 */
#include "game/behaviours/LineMesh/TestMain.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace Game {

void TestMain::Update()
{
    if (const engine::Camera* camera = engine::Camera::main()) {
        lineMeshRenderer->ManualUpdate(camera->GetTransform()->Forward());
    }
}

void TestMain::Fields(engine::FieldVisitor& v)
{
    v.Field("lineMeshRenderer", lineMeshRenderer);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::TestMain);
