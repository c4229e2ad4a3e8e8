/*
 * Implements indexing, length, interpolation and comparison for the four-component vector.
 * Length-based functions build on SqrMagnitude, and w counts like any other component, so a point
 * with w = 1 has that 1 in its length.
 */
#include "engine/core/Vector4.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/ProgrammingError.h"

namespace engine {

float& Vector4::operator[](int index)
{
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw ProgrammingError("Vector4 index out of range");
    }
}

float Vector4::operator[](int index) const
{
    // Reuses the switch and its range check. Dropping const is harmless here because the component
    // is only read and returned as a copy.
    return const_cast<Vector4&>(*this)[index];
}

float Vector4::Magnitude() const
{
    return std::sqrt(SqrMagnitude());
}

float Vector4::SqrMagnitude() const
{
    return x * x + y * y + z * z + w * w;
}

Vector4 Vector4::Normalized() const
{
    const float length = Magnitude();
    // {3, 0, 4, 0} has length 5 and becomes {0.6, 0, 0.8, 0}. A NaN length fails this test too and
    // yields zero.
    if (length > kEpsilon)
        return *this / length;
    return zero;
}

void Vector4::Normalize()
{
    *this = Normalized();
}

bool Vector4::Equals(const Vector4& other) const
{
    return x == other.x && y == other.y && z == other.z && w == other.w;
}

float Vector4::Dot(const Vector4& a, const Vector4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Vector4::Distance(const Vector4& a, const Vector4& b)
{
    return (a - b).Magnitude();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t)
{
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t)
{
    // t outside 0..1 extrapolates: from 2 to 4 with t = 1.5 gives 5.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

Vector4 Vector4::Scale(const Vector4& a, const Vector4& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b)
{
    // When one operand is NaN, fmin returns the other, whichever side it is on.
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z), std::fmin(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b)
{
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z), std::fmax(a.w, b.w)};
}

bool operator==(const Vector4& a, const Vector4& b)
{
    return (a - b).SqrMagnitude() < Vector4::kEpsilon * Vector4::kEpsilon;
}

} // namespace engine
