/*
 * Adds, randomises and rotates 2D vectors without keeping state; the degree form converts its
 * angle and shares the radian rotation.
 */
#include "game/utilities/Vector2Utilities.h"

#include <cmath>

#include "engine/core/Random.h"

namespace Utilities {

namespace {

constexpr float kDegToRad = 0.017453292f;

} // namespace

engine::Vector2 Vector2Utilities::Add(const engine::Vector2& a, const engine::Vector2& b)
{
    return {a.x + b.x, a.y + b.y};
}

engine::Vector2 Vector2Utilities::RandomRange(const engine::Vector2& min, const engine::Vector2& max)
{
    const float x = engine::Random::Range(min.x, max.x);
    const float y = engine::Random::Range(min.y, max.y);
    return {x, y};
}

engine::Vector2 Vector2Utilities::RotateRad(const engine::Vector2& v, float delta)
{
    const float cos = std::cos(delta);
    const float sin = std::sin(delta);
    // Both components read the original v. A quarter turn takes (1, 0) to about (0, 1).
    return {cos * v.x - sin * v.y, cos * v.y + sin * v.x};
}

engine::Vector2 Vector2Utilities::RotateDeg(const engine::Vector2& v, float delta)
{
    // An angle of 90 becomes about 1.5708 radians.
    return RotateRad(v, delta * kDegToRad);
}

} // namespace Utilities
