/*
 * Builds unit quaternions from angles, axes and directions, and combines, compares and blends
 * them. LookRotation assembles its axes through FromBasis and falls back on FromToRotation, while
 * RotateTowards measures with Angle before it steps with SlerpUnclamped. Blends are normalized
 * because weighting changes their length, but Inverse and the rotation of a vector rely on unit
 * input. Degrees become radians on the way in and degrees again on the way out.
 */
#include "engine/core/Quaternion.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace engine {

namespace {

// Degrees wrapped into 0..360, with -0 read as 0.
float WrapDegrees(float degrees)
{
    if (degrees < 0.0f)
        degrees += 360.0f;
    // A tiny negative such as -0.000001 rounds to exactly 360 in the addition above and must come
    // back to 0.
    if (degrees >= 360.0f)
        degrees -= 360.0f;
    return degrees + 0.0f;
}

// The rotation whose columns are the orthonormal axes right, up and forward.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward)
{
    const float trace = right.x + up.y + forward.z;
    Quaternion q;
    // Each branch makes s four times one component and divides by it, so the branch is picked to
    // keep that component large. A half turn about y has trace -1 and up.y 1: s is 4 and q is (0,
    // 1, 0, 0).
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s, 0.25f * s};
    } else if (right.x > up.y && right.x > forward.z) {
        const float s = std::sqrt(1.0f + right.x - up.y - forward.z) * 2.0f;
        q = {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
    } else if (up.y > forward.z) {
        const float s = std::sqrt(1.0f + up.y - right.x - forward.z) * 2.0f;
        q = {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
    } else {
        const float s = std::sqrt(1.0f + forward.z - right.x - up.y) * 2.0f;
        q = {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
    }
    return q.Normalized();
}

} // namespace

Vector3 Quaternion::EulerAngles() const
{
    // Entries of the rotation matrix R = Ry * Rx * Rz that pin down the three angles.
    const float m01 = 2.0f * (x * y - w * z);
    const float m00 = 1.0f - 2.0f * (y * y + z * z);
    const float m02 = 2.0f * (x * z + w * y);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    const float m10 = 2.0f * (x * y + w * z);
    const float m11 = 1.0f - 2.0f * (x * x + z * z);
    const float m12 = 2.0f * (y * z - w * x);
    // The root is never negative, which holds x to -90..90 before wrapping; -30 then reads 330.
    const float cosX = std::sqrt(m02 * m02 + m22 * m22);
    const float angleX = std::atan2(-m12, cosX);
    float angleY = 0.0f;
    float angleZ = 0.0f;
    // Within about 0.03 degrees of x = +-90, m02 and m22 are too small to give y, so z takes the
    // whole remaining turn from the first row.
    if (cosX > 0.0005f) {
        angleY = std::atan2(m02, m22);
        angleZ = std::atan2(m10, m11);
    } else {
        angleZ = std::atan2(-m01, m00);
    }
    return {WrapDegrees(angleX * kRad2Deg), WrapDegrees(angleY * kRad2Deg), WrapDegrees(angleZ * kRad2Deg)};
}

Quaternion Quaternion::Normalized() const
{
    return Normalize(*this);
}

void Quaternion::Normalize()
{
    *this = Normalize(*this);
}

bool Quaternion::Equals(const Quaternion& other) const
{
    return x == other.x && y == other.y && z == other.z && w == other.w;
}

float Quaternion::Dot(const Quaternion& a, const Quaternion& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quaternion Quaternion::Inverse(const Quaternion& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}

Quaternion Quaternion::Normalize(const Quaternion& q)
{
    const float length = std::sqrt(Dot(q, q));
    // The qualified name picks the namespace's constant; a bare kEpsilon here would be
    // Quaternion's own.
    if (length < engine::kEpsilon)
        return identity;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis)
{
    const Vector3 unitAxis = axis.Normalized();
    if (unitAxis.SqrMagnitude() == 0.0f)
        return identity;
    // A quaternion stores the half angle: 90 degrees about y gives (0, 0.707, 0, 0.707).
    const float half = angle * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z)
{
    // qy * qx * qz multiplied out.
    const float hx = x * kDeg2Rad * 0.5f;
    const float hy = y * kDeg2Rad * 0.5f;
    const float hz = z * kDeg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quaternion Quaternion::Euler(const Vector3& angles)
{
    return Euler(angles.x, angles.y, angles.z);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up)
{
    const Vector3 unitForward = forward.Normalized();
    if (unitForward.SqrMagnitude() == 0.0f)
        return identity;
    const Vector3 right = Vector3::Cross(up, unitForward).Normalized();
    if (right.SqrMagnitude() == 0.0f)
        return FromToRotation(Vector3::forward, unitForward);
    // The up passed in may lean toward forward, so it is rebuilt from the other two axes. Those
    // are perpendicular unit vectors, so the product needs no normalizing.
    return FromBasis(right, Vector3::Cross(unitForward, right), unitForward);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to)
{
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f)
        return identity;
    const float cosine = Vector3::Dot(a, b);
    if (cosine < -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        // The first product vanishes when from lies along x, so y serves instead.
        if (axis.SqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = Vector3::Cross(a, b);
    // Cross product and 1 + cosine are both 2 * cos(half angle) times the wanted values, so
    // normalizing yields the half angle without trigonometry. From +x to +y gives (0, 0, 1, 1),
    // which becomes 90 degrees about z. Near opposite directions all four parts vanish, hence the
    // branch above.
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + cosine).Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    // q and -q are the same rotation, so the sign is dropped; the cap keeps rounding from pushing
    // acos out of its domain.
    const float cosine = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    // Angles below roughly 0.16 degrees count as 0, and RotateTowards then returns its target
    // exactly.
    if (cosine > 1.0f - kEpsilon)
        return 0.0f;
    return std::acos(cosine) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    float cosine = Dot(a, b);
    Quaternion end = b;
    // A negative dot means b is written on the far side of the sphere; negating it keeps the
    // rotation and takes the shorter arc.
    if (cosine < 0.0f) {
        cosine = -cosine;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    float weightA = 1.0f - t;
    float weightB = t;
    // Nearly equal rotations: the arc is a line and sin(theta) would vanish.
    if (cosine < 0.9995f) {
        const float theta = std::acos(cosine);
        const float sinTheta = std::sin(theta);
        weightA = std::sin((1.0f - t) * theta) / sinTheta;
        weightB = std::sin(t * theta) / sinTheta;
    }
    // The straight-line weights cut inside the unit sphere, so the length is restored here.
    return Quaternion(a.x * weightA + end.x * weightB, a.y * weightA + end.y * weightB,
                      a.z * weightA + end.z * weightB, a.w * weightA + end.w * weightB)
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    t = Clamp01(t);
    // Flipping the sign of b's weight does the same as negating b.
    const float weightB = Dot(a, b) < 0.0f ? -t : t;
    const float weightA = 1.0f - t;
    return Quaternion(a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
                      a.w * weightA + b.w * weightB)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f)
        return to;
    // Capped at 1 so it cannot overshoot: 30 of 90 degrees gives t = 1/3. A negative delta needs
    // the unclamped version, since Slerp would turn its t into 0.
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / angle));
}

Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& rotation, const Vector3& point)
{
    // v + w * t + u x t with t = 2 (u x v), u the vector part.
    const Vector3 u(rotation.x, rotation.y, rotation.z);
    const Vector3 t = Vector3::Cross(u, point) * 2.0f;
    // Holds only for a unit rotation. Turning (0, 0, 1) by 90 degrees about y gives t = (1.414, 0,
    // 0), then (0, 0, 1) + (1, 0, 0) + (0, 0, -1) = (1, 0, 0).
    return point + t * rotation.w + Vector3::Cross(u, t);
}

bool operator==(const Quaternion& a, const Quaternion& b)
{
    // q and -q compare unequal although Angle between them is 0, and an all-zero quaternion does
    // not equal even itself.
    return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}

} // namespace engine
