/*
 * Gives the math tests readable failures and tolerant comparisons. The stream operators sit in
 * namespace engine so that argument-dependent lookup finds them from inside gtest's templates.
 * Near and SameRotation return an AssertionResult whose failure text uses those operators.
 */
#pragma once

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

inline std::ostream& operator<<(std::ostream& out, const Vector3& v)
{
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline std::ostream& operator<<(std::ostream& out, const Quaternion& q)
{
    return out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

} // namespace engine

// Componentwise within tolerance; use with EXPECT_TRUE.
inline testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                     float tolerance = 1e-5f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// The same rotation (q and -q both count), within tolerance degrees. Measured by chord
// length, which unlike acos of the dot stays precise for nearly equal rotations.
inline testing::AssertionResult SameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected,
                                             double toleranceDegrees = 0.01)
{
    double difference = 0.0;
    double sum = 0.0;
    const float a[] = {actual.x, actual.y, actual.z, actual.w};
    const float b[] = {expected.x, expected.y, expected.z, expected.w};
    for (int i = 0; i < 4; ++i) {
        // Widening to double before subtracting keeps the tiny differences between nearly equal
        // floats.
        difference += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
        sum += (double(a[i]) + b[i]) * (double(a[i]) + b[i]);
    }
    // The smaller sum belongs to whichever of q and -q lies nearer to actual.
    const double chord = std::sqrt(std::fmin(difference, sum));
    // For unit quaternions the chord is 2 sin(angle / 4). Identity against a 90 degree turn gives
    // a chord of 0.7654, asin(0.3827) is 22.5 degrees, and four times that is 90. The inner fmin
    // keeps asin within its domain, and it turns a NaN chord into 1, so the result is 360 degrees
    // and the check fails.
    const double degrees = 4.0 * std::asin(std::fmin(chord / 2.0, 1.0)) * 180.0 / 3.14159265358979;
    if (degrees <= toleranceDegrees)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " differs from " << expected << " by " << degrees << " degrees";
}
