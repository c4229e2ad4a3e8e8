/*
 * A centre and a radius, kept as given and open to change.
 */
#pragma once

#include "engine/core/Vector2.h"

namespace Ostrel {

// A circle.
class Sphere2D {
public:
    Sphere2D(const engine::Vector2& center, float radius) : Center(center), Radius(radius) {}

    engine::Vector2 Center;
    float Radius;
};

} // namespace Ostrel
