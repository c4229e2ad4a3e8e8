/*
 * Moves its object to the main camera's position and copies a target's rotation, each step behind
 * its own switch.
 */
#include "game/behaviours/SceneRender/CubeMapEntity.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace Utilities {

void CubeMapEntity::LateUpdate()
{
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera the rotation is skipped too, although it does not use the camera.
    if (camera == nullptr) {
        return;
    }
    if (_fixedPositionEnabled) {
        GetTransform()->SetPosition(camera->GetTransform()->Position());
    }
    if (_syncRotationEnabled && _syncRotationTarget.IsAlive()) {
        GetTransform()->SetRotation(_syncRotationTarget->Rotation());
    }
}

void CubeMapEntity::Fields(engine::FieldVisitor& v)
{
    v.Field("_fixedPositionEnabled", _fixedPositionEnabled);
    v.Field("_syncRotationEnabled", _syncRotationEnabled);
    v.Field("_syncRotationTarget", _syncRotationTarget);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::CubeMapEntity);
