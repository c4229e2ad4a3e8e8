/*
 * Tests a box against a circle by measuring from the circle's centre to that centre clamped into
 * the box.
 */
#include "game/utilities/Ostrel/Intersection2D.h"

#include "engine/core/MathUtil.h"

namespace Ostrel {

bool Intersection2D::IsIntersection(const Box2D& box, const Sphere2D& sphere)
{
    const engine::Vector2 min = box.Min();
    const engine::Vector2 max = box.Max();
    // A centre inside the box is its own nearest point, at distance 0.
    const engine::Vector2 nearest(engine::Clamp(sphere.Center.x, min.x, max.x),
                                  engine::Clamp(sphere.Center.y, min.y, max.y));
    return (sphere.Center - nearest).Magnitude() <= sphere.Radius;
}

} // namespace Ostrel
