/*
 * Holds a sphere as a centre and a radius, zero by default.
 */
#pragma once

#include "engine/core/Vector3.h"

namespace engine {

struct BoundingSphere {
    Vector3 position;
    float radius = 0.0f;
};

} // namespace engine
