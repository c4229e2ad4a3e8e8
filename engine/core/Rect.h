#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// An axis-aligned 2D rectangle from (x, y) with width and height. Contains includes the min
// edges and excludes the max edges; Overlaps needs a shared area. == compares exactly.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y)
    {
    }

    static const Rect zero;

    static Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax);

    Vector2 Position() const { return {x, y}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }

    bool Contains(const Vector2& point) const;
    bool Overlaps(const Rect& other) const;

    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

inline constexpr Rect Rect::zero{};

} // namespace engine
