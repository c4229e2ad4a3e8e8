/*
 * Builds new vectors component by component and leaves its arguments untouched. The random forms
 * draw from the engine's generator, and both averages here go through the header's MeanOf once the
 * empty case is handled.
 */
#include "game/utilities/Vector3Utilities.h"

#include <cmath>

#include "engine/core/Random.h"

namespace Utilities {

using engine::Vector3;

namespace {

// Raises the absolute value and puts the sign back, because pow of a negative base with a
// fractional exponent is NaN. For -4 and 0.5 the result is -2.
float SignedPowerOf(float c, float power)
{
    const float magnitude = std::pow(std::fabs(c), power);
    return c < 0.0f ? -magnitude : magnitude;
}

// The lower bound is tested first, so a value below min gives min even when min exceeds max. A NaN
// fails both comparisons and passes through.
float ClampComponent(float c, float min, float max)
{
    if (c < min) {
        return min;
    }
    return c > max ? max : c;
}

// Lets the plain averages use MeanOf, which needs a function to apply to each element.
Vector3 Identity(const Vector3& v)
{
    return v;
}

} // namespace

Vector3 Vector3Utilities::Fill(float v)
{
    return {v, v, v};
}

Vector3 Vector3Utilities::Add(const Vector3& v1, const Vector3& v2)
{
    return v1 + v2;
}

Vector3 Vector3Utilities::Add(const Vector3& v, float f)
{
    return {v.x + f, v.y + f, v.z + f};
}

Vector3 Vector3Utilities::AddY(const Vector3& v, float addY1)
{
    return {v.x, v.y + addY1, v.z};
}

Vector3 Vector3Utilities::AddY(const Vector3& v, float addY1, float addY2)
{
    // Added left to right; another grouping can round differently in floats.
    return {v.x, (v.y + addY1) + addY2, v.z};
}

Vector3 Vector3Utilities::ReplaceY(const Vector3& v, float y)
{
    return {v.x, y, v.z};
}

Vector3 Vector3Utilities::Multiply(const Vector3& v, float s)
{
    return v * s;
}

Vector3 Vector3Utilities::Multiply(const Vector3& v1, const Vector3& v2)
{
    return {v1.x * v2.x, v1.y * v2.y, v1.z * v2.z};
}

Vector3 Vector3Utilities::Multiply(const Vector3& v1, const Vector3& v2, const Vector3& v3)
{
    return Multiply(Multiply(v1, v2), v3);
}

Vector3 Vector3Utilities::Divide(const Vector3& v1, const Vector3& v2)
{
    return {v1.x / v2.x, v1.y / v2.y, v1.z / v2.z};
}

Vector3 Vector3Utilities::SignedPower(const Vector3& v, float power)
{
    return {SignedPowerOf(v.x, power), SignedPowerOf(v.y, power),
            SignedPowerOf(v.z, power)};
}

Vector3 Vector3Utilities::RandomRange(const Vector3& min, const Vector3& max)
{
    const float x = engine::Random::Range(min.x, max.x);
    const float y = engine::Random::Range(min.y, max.y);
    const float z = engine::Random::Range(min.z, max.z);
    return {x, y, z};
}

Vector3 Vector3Utilities::RandomRange(float min, float max)
{
    // Only the bounds are shared: the three components are still drawn separately.
    return RandomRange(Fill(min), Fill(max));
}

Vector3 Vector3Utilities::Clamp(const Vector3& v, const Vector3& min, const Vector3& max)
{
    return {ClampComponent(v.x, min.x, max.x), ClampComponent(v.y, min.y, max.y),
            ClampComponent(v.z, min.z, max.z)};
}

Vector3 Vector3Utilities::Clamp01(const Vector3& v)
{
    return Clamp(v, Vector3::zero, Vector3::one);
}

float Vector3Utilities::MaxElement(const Vector3& v)
{
    // A NaN in y or z is passed over, but one in x stays the result, as comparisons with NaN are
    // false.
    float max = v.x;
    if (v.y > max) {
        max = v.y;
    }
    if (v.z > max) {
        max = v.z;
    }
    return max;
}

float Vector3Utilities::MinElement(const Vector3& v)
{
    // The comparison is signed, so (1, -5, 2) gives -5.
    float min = v.x;
    if (v.y < min) {
        min = v.y;
    }
    if (v.z < min) {
        min = v.z;
    }
    return min;
}

Vector3 Vector3Utilities::Average(const std::vector<Vector3>& vectors)
{
    if (vectors.empty()) {
        LoggerProxy::LogError("list is empty");
        return Vector3::zero;
    }
    // The empty list must have left by now, since MeanOf divides by the size.
    return MeanOf(vectors, Identity);
}

Vector3 Vector3Utilities::Average(std::span<const Vector3> vectors)
{
    return vectors.empty() ? Vector3::zero : MeanOf(vectors, Identity);
}

} // namespace Utilities
