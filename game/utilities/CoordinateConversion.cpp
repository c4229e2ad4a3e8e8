/*
 * Converts points to a radius with two angles in radians, and back.
 */
#include "game/utilities/CoordinateConversion.h"

#include <cmath>

namespace Utilities {

std::tuple<float, float, float> CoordinateConversion::CartesianToPolar(const engine::Vector3& cartesian)
{
    const float r = std::sqrt(cartesian.y * cartesian.y + cartesian.x * cartesian.x + cartesian.z * cartesian.z);
    const float theta = std::atan2(cartesian.z, cartesian.x);
    // The point (0, 2, 0) gives r = 2 and acos(1) = 0.
    const float phi = std::acos(cartesian.y / r);
    return {r, theta, phi};
}

engine::Vector3 CoordinateConversion::PolarToCartesian(float r, float theta, float phi)
{
    // Distance from the y axis; at phi = 0 it is 0 and theta has no effect.
    const float ring = std::sin(phi) * r;
    return {std::cos(theta) * ring, std::cos(phi) * r, std::sin(theta) * ring};
}

} // namespace Utilities
