/*
 * Stores a box as its centre and full size; the corners are computed on each call, so they follow
 * changes to either field.
 */
#pragma once

#include "engine/core/Vector2.h"

namespace Ostrel {

// An axis-aligned 2D box.
class Box2D {
public:
    Box2D(const engine::Vector2& center, const engine::Vector2& size) : Center(center), Size(size) {}

    // origin is the minimum corner.
    static Box2D CreateFromOrigin(const engine::Vector2& origin, const engine::Vector2& size)
    {
        // Origin (2, 2) with size (4, 6) gives centre (4, 5).
        return Box2D(origin + size / 2.0f, size);
    }

    engine::Vector2 Extents() const { return Size / 2.0f; }
    engine::Vector2 Min() const { return Center - Size / 2.0f; }
    engine::Vector2 Max() const { return Center + Size / 2.0f; }

    engine::Vector2 Center;
    engine::Vector2 Size;
};

} // namespace Ostrel
