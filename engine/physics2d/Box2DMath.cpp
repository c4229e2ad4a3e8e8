/*
 * Converts between quaternions and turns about z: a quarter turn takes x to (0, 1), which gives
 * pi/2.
 */
#include "engine/physics2d/Box2DMath.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Vector3.h"

namespace engine {

float ZRadians(const Quaternion& rotation)
{
    const Vector3 right = rotation * Vector3::right;
    return std::atan2(right.y, right.x);
}

Quaternion FromZRadians(float radians) { return Quaternion::Euler(0.0f, 0.0f, radians * kRad2Deg); }

} // namespace engine
