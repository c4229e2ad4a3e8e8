#pragma once

#include <tuple>

#include "engine/core/Vector3.h"

namespace Utilities {

// Cartesian and spherical coordinates with y as the polar axis: phi is measured from +y,
// theta is the azimuth in the x-z plane from +x toward +z.
class CoordinateConversion {
public:
    // (r, theta, phi); phi is NaN for the zero vector.
    static std::tuple<float, float, float> CartesianToPolar(const engine::Vector3& cartesian);
    static engine::Vector3 PolarToCartesian(float r, float theta, float phi);
};

} // namespace Utilities
