#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/Collision2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// One enter, stay or exit of a pair of colliders, as gathered in a step: `first` is the
// collider created first. Velocities and points are from when the contact was last solved;
// the normal points from first to second.
struct ContactEvent2D {
    enum class Phase { Enter = 0, Stay = 1, Exit = 2 };

    Phase phase = Phase::Enter;
    bool trigger = false;
    Ref<Collider2D> first;
    Ref<Collider2D> second;
    Ref<Rigidbody2D> firstBody;
    Ref<Rigidbody2D> secondBody;
    Vector2 firstVelocity;
    Vector2 secondVelocity;
    Vector2 normal;
    std::vector<Vector2> points;

    // The collision as first (or else second) sees it.
    Collision2D CollisionFor(bool toFirst) const;
};

} // namespace engine
