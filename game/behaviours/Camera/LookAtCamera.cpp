/*
 * Copies the camera's rotation instead of aiming at its position, so the object stays parallel to
 * the view plane; without a main camera it keeps its rotation.
 */
#include "game/behaviours/Camera/LookAtCamera.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace Utilities {

void LookAtCamera::FixedUpdate()
{
    if (const engine::Camera* camera = engine::Camera::main()) {
        GetTransform()->SetRotation(camera->GetTransform()->Rotation());
    }
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::LookAtCamera);
