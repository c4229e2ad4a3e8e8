#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Collider;

// One point of a collision, seen from thisCollider: the normal points from otherCollider
// toward thisCollider, and separation is 0 or negative (how deep they overlap).
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

} // namespace engine
