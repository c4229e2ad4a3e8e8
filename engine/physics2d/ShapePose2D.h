#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Where a collider's shape sits on the Box2D body that carries it: its centre and turn
// (radians) in the body's frame, and the world scale of the collider's transform.
struct ShapePose2D {
    Vector2 center;
    float angle = 0.0f;
    Vector2 scale = Vector2::one;
};

} // namespace engine
