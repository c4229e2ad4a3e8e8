/*
 * Implements the maths of a float 3D vector: lengths, products, interpolation along a line or an
 * arc, projection, angles and comparison. Operations that divide by a length first test for one
 * too small to give a direction, and each has its own fallback: zero, the unchanged input or a
 * straight-line blend. Slerp is the most involved and uses AnyPerpendicular when its two
 * directions are opposite.
 */
#include "engine/core/Vector3.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/ProgrammingError.h"

namespace engine {

float& Vector3::operator[](int index)
{
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw ProgrammingError("Vector3 index out of range");
    }
}

float Vector3::operator[](int index) const
{
    // Shares the index check of the non-const operator and only reads the element.
    return const_cast<Vector3&>(*this)[index];
}

float Vector3::Magnitude() const
{
    return std::sqrt(x * x + y * y + z * z);
}

float Vector3::SqrMagnitude() const
{
    return x * x + y * y + z * z;
}

Vector3 Vector3::Normalized() const
{
    const float length = Magnitude();
    if (length > kEpsilon)
        return *this / length;
    return zero;
}

void Vector3::Normalize()
{
    *this = Normalized();
}

void Vector3::Scale(const Vector3& scale)
{
    *this = Scale(*this, scale);
}

bool Vector3::Equals(const Vector3& other) const
{
    return x == other.x && y == other.y && z == other.z;
}

Vector3 Vector3::Normalize(const Vector3& v)
{
    return v.Normalized();
}

float Vector3::Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 Vector3::Cross(const Vector3& a, const Vector3& b)
{
    // The order of operands sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapped
    // gives (0, 0, -1). Parallel vectors give zero.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(const Vector3& a, const Vector3& b)
{
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t)
{
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

namespace {

// Any unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v)
{
    const Vector3 candidate = Vector3::Cross(v, Vector3::right);
    // The candidate shrinks to nothing as v nears the line of `right`. Such a v cannot also lie
    // along `up`, so the second cross product is long enough to normalize.
    if (candidate.SqrMagnitude() > 1e-6f)
        return candidate.Normalized();
    return Vector3::Cross(v, Vector3::up).Normalized();
}

} // namespace

// Turns the direction along the arc from a to b while the length changes linearly. Halfway from
// (2, 0, 0) to (0, 4, 0) the angle is 45 degrees and the length 3, giving about (2.12, 2.12, 0).
Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t)
{
    t = Clamp01(t);
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    // A vector this short has no usable direction to turn from or to, so the blend is a straight
    // line.
    if (lengthA <= kEpsilon || lengthB <= kEpsilon)
        return LerpUnclamped(a, b, t);
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float cosine = Clamp(Dot(from, to), -1.0f, 1.0f);
    // Removing the part of `to` that lies along `from` leaves a vector perpendicular to `from` in
    // the plane of the arc.
    Vector3 tangent = to - from * cosine;
    // A vanishing tangent means the directions coincide or are opposite. If they coincide, zero
    // will do, because the sine below is near 0 as well. If they are opposite, the plane of the
    // half turn is undefined, so one is picked.
    if (tangent.SqrMagnitude() > 1e-12f)
        tangent.Normalize();
    else if (cosine > 0.0f)
        tangent = zero;
    else
        tangent = AnyPerpendicular(from);
    const float angle = std::acos(cosine) * t;
    const Vector3 direction = from * std::cos(angle) + tangent * std::sin(angle);
    return direction * (lengthA + (lengthB - lengthA) * t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
{
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.SqrMagnitude();
    // Returning target itself makes arrival exact, so a caller can step repeatedly and finish on
    // it. From (0, 0, 0) to (0, 0, 10), a step of 4 gives (0, 0, 4).
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal)
{
    const float sqrLength = Dot(onNormal, onNormal);
    // Qualified because the plain name would find the struct's own kEpsilon. The limit applies to
    // the squared length.
    if (sqrLength < engine::kEpsilon)
        return zero;
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives (3, 0, 0).
    return onNormal * Dot(vector, onNormal) / sqrLength;
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal)
{
    const float sqrLength = Dot(planeNormal, planeNormal);
    // Without a usable normal nothing is removed. Project returns zero in that case, so the two
    // results still add up to the input.
    if (sqrLength < engine::kEpsilon)
        return vector;
    return vector - planeNormal * Dot(vector, planeNormal) / sqrLength;
}

float Vector3::Angle(const Vector3& from, const Vector3& to)
{
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f)
        return 0.0f;
    // Clamped because a rounding error past 1 or -1 would make acos return NaN.
    const float cosine = Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    // The sign shows whether the cross product points along axis or against it; the length of axis
    // has no influence. From (1, 0, 0) to (0, 1, 0) about (0, 0, 1) gives 90.
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Scale(const Vector3& a, const Vector3& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b)
{
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b)
{
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength)
{
    const float sqrLength = vector.SqrMagnitude();
    // Squares are compared, so the root is taken only for vectors that are too long: (0, 6, 8)
    // limited to 5 becomes (0, 3, 4).
    if (sqrLength > maxLength * maxLength)
        return vector / std::sqrt(sqrLength) * maxLength;
    return vector;
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal)
{
    // Subtracting twice the part along the normal flips that part, which holds for a unit normal:
    // (1, -1, 0) against (0, 1, 0) becomes (1, 1, 0).
    return -2.0f * Dot(normal, direction) * normal + direction;
}

bool operator==(const Vector3& a, const Vector3& b)
{
    // A NaN component makes this false, even for a vector compared with itself.
    return (a - b).SqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon;
}

} // namespace engine
