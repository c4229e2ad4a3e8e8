#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Where two colliders touch; the normal points from the other collider toward the one the
// event is delivered to.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
};

} // namespace engine
