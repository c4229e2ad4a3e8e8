#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// A rotation as a unit quaternion. Angles are degrees; Euler angles apply z first, then x,
// then y (q = qy * qx * qz). q * v rotates v; a * b rotates by b first, then by a.
// == is approximate and sign-sensitive: Dot(a, b) > 1 - kEpsilon; Equals compares exactly.
struct Quaternion {
    static constexpr float kEpsilon = 0.000001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    // The Euler angles (degrees, each in 0..360) that Euler() turns back into this rotation.
    // Where x is +-90 and y and z turn about the same axis, y reads 0.
    Vector3 EulerAngles() const;
    Quaternion Normalized() const;
    void Normalize();
    bool Equals(const Quaternion& other) const;

    static float Dot(const Quaternion& a, const Quaternion& b);
    // The inverse of a unit quaternion (its conjugate).
    static Quaternion Inverse(const Quaternion& q);
    // Divided by its length; identity when the length is too small to divide by.
    static Quaternion Normalize(const Quaternion& q);
    // Rotation by angle degrees about axis (normalized here; a zero axis gives identity).
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& angles);
    // The rotation whose forward (+z) is along forward and whose up is as close to up as it
    // can be. Identity for a zero forward; when up is parallel to forward, the shortest turn
    // from +z to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    // The shortest rotation turning from onto the direction of to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Angle between the two rotations in degrees, 0..180 (0 when a == b).
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Along the shorter arc; t clamped to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Componentwise along the shorter arc, then normalized; t clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // From turned toward to by at most maxDegreesDelta (a negative delta turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
    friend Vector3 operator*(const Quaternion& rotation, const Vector3& point);
    Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }
    friend bool operator==(const Quaternion& a, const Quaternion& b);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace engine
