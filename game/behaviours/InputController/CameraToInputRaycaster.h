#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Game {

// Which physics object lies under a screen position.
class CameraToInputRaycaster {
public:
    // The transform hit by the ray from the camera through the screen point (no distance
    // limit, default layers), or null. Throws ProgrammingError without a camera.
    static engine::Transform* TryHitRay(const engine::Camera* camera, const engine::Vector3& inputPosition);
};

} // namespace Game
