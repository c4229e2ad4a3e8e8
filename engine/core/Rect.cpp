/*
 * Builds rectangles from their edges and tests them against points and each other, with negative
 * sizes left as given.
 */
#include "engine/core/Rect.h"

namespace engine {

Rect Rect::MinMaxRect(float xMin, float yMin, float xMax, float yMax)
{
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

bool Rect::Contains(const Vector2& point) const
{
    const Vector2 max = Max();
    return point.x >= x && point.x < max.x && point.y >= y && point.y < max.y;
}

bool Rect::Overlaps(const Rect& other) const
{
    const Vector2 max = Max();
    const Vector2 otherMax = other.Max();
    // Strict on both axes: 0..10 and 10..20 merely touch and do not overlap.
    return otherMax.x > x && other.x < max.x && otherMax.y > y && other.y < max.y;
}

} // namespace engine
