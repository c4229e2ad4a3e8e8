#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// One point of a contact between two colliders. The normal points from the second collider of
// the pair toward the first; separation is 0 or negative (penetration depth).
struct PhysicsContact {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
};

} // namespace engine
