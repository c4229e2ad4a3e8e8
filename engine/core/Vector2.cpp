/*
 * Implements the maths of a float 2D vector: lengths, interpolation, angles, clamping, reflection
 * and comparison. Larger operations build on smaller ones, as SignedAngle does on Angle and
 * Distance on Magnitude. Several tests compare squared lengths, which puts off the square root
 * until it is needed.
 */
#include "engine/core/Vector2.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/ProgrammingError.h"

namespace engine {

float& Vector2::operator[](int index)
{
    switch (index) {
    case 0: return x;
    case 1: return y;
    default: throw ProgrammingError("Vector2 index out of range");
    }
}

float Vector2::operator[](int index) const
{
    // The cast reuses the index check above; the element is only read, so a const vector stays
    // unchanged.
    return const_cast<Vector2&>(*this)[index];
}

float Vector2::Magnitude() const
{
    return std::sqrt(x * x + y * y);
}

float Vector2::SqrMagnitude() const
{
    return x * x + y * y;
}

Vector2 Vector2::Normalized() const
{
    const float length = Magnitude();
    if (length > kEpsilon)
        return *this / length;
    return zero;
}

void Vector2::Normalize()
{
    *this = Normalized();
}

void Vector2::Scale(const Vector2& scale)
{
    *this = Scale(*this, scale);
}

bool Vector2::Equals(const Vector2& other) const
{
    return x == other.x && y == other.y;
}

float Vector2::Dot(const Vector2& a, const Vector2& b)
{
    return a.x * b.x + a.y * b.y;
}

float Vector2::Distance(const Vector2& a, const Vector2& b)
{
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t)
{
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta)
{
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // Returning target once it is within reach prevents overshoot, and the zero test prevents a
    // division by zero. From (0, 0) to (3, 4) with a step of 2 the result is (1.2, 1.6). A
    // negative step moves away from target.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to)
{
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would give NaN.
    const float cosine = Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to)
{
    // The cross term is positive when `to` lies counter-clockwise of `from`: (1, 0) to (0, 1)
    // gives 1, hence 90 degrees.
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Scale(const Vector2& a, const Vector2& b)
{
    return {a.x * b.x, a.y * b.y};
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b)
{
    // When one operand is NaN, fmin returns the other.
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)};
}

Vector2 Vector2::Max(const Vector2& a, const Vector2& b)
{
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength)
{
    const float sqrLength = vector.SqrMagnitude();
    // The direction is kept: (6, 8) limited to 5 becomes (3, 4).
    if (sqrLength > maxLength * maxLength)
        return vector / std::sqrt(sqrLength) * maxLength;
    return vector;
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal)
{
    // Needs a unit-length normal. (1, -1) against (0, 1) has a dot product of -1 and becomes (1,
    // 1).
    return -2.0f * Dot(normal, direction) * normal + direction;
}

bool operator==(const Vector2& a, const Vector2& b)
{
    return (a - b).SqrMagnitude() < Vector2::kEpsilon * Vector2::kEpsilon;
}

} // namespace engine
