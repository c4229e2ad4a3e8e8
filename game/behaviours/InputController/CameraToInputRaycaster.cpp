/*
 * Turns a screen point into a camera ray and returns what the physics scene reports for it. It
 * keeps no state between calls.
 */
#include "game/behaviours/InputController/CameraToInputRaycaster.h"

#include "engine/core/ProgrammingError.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

namespace Game {

engine::Transform* CameraToInputRaycaster::TryHitRay(const engine::Camera* camera, const engine::Vector3& inputPosition)
{
    if (camera == nullptr) {
        throw engine::ProgrammingError("[CameraToInputRaycaster.TryHitRay] no camera");
    }
    engine::RaycastHit hit;
    // The hit is read only after the raycast reports success; a miss gives null.
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(inputPosition), hit)) {
        return nullptr;
    }
    return hit.transform.Get();
}

} // namespace Game
