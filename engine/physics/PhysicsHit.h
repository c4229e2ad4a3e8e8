#pragma once

#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsHandle.h"

namespace engine {

// A query hit: the collider, the world point and surface normal, and the distance travelled
// along the query's direction.
struct PhysicsHit {
    ColliderHandle collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

} // namespace engine
