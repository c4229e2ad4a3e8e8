/*
 * Supplies the float vector used as a plain value: the constructors, the Vector2 conversions and
 * the arithmetic are constexpr and inline, while operations such as length, interpolation and
 * angles are declared here and defined out of line. The compound operators are built on the binary
 * ones, so a change to a binary operator carries over to them. The named constants are declared
 * inside the struct and get their values below it.
 */
#pragma once

#include <limits>

#include "engine/core/Vector2.h"

namespace engine {

// A 3D vector in the left-handed frame: x right, y up, z forward. == is approximate: the
// squared distance is below kEpsilon squared; Equals compares exactly.
struct Vector3 {
    // Because == compares against the square, 0.0000000001, vectors 0.000005 apart on one axis are
    // equal and vectors 0.00002 apart are not. Equality of this kind is not transitive, so it
    // doesn't suit hashing or sorting.
    static constexpr float kEpsilon = 0.00001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    // z is left out of the initializer list and so keeps its default of 0.
    constexpr Vector3(float x, float y) : x(x), y(y) {}
    // The implicit conversions to and from Vector2 drop or zero z.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y) {}
    // Being implicit, this lets a Vector3 go wherever a Vector2 is expected, and z is lost without
    // a cast to show it.
    constexpr operator Vector2() const { return {x, y}; }

    // Declared only as const here because the type is still incomplete inside its own body; the
    // constexpr definitions follow the struct.
    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    // Returns a reference so that a component can be assigned by index; the const overload returns
    // a copy.
    float& operator[](int index);
    float operator[](int index) const;

    float Magnitude() const;
    float SqrMagnitude() const;
    // This vector divided by its length, or zero when the length is 0.00001 or less.
    Vector3 Normalized() const;
    // Changes this vector and returns nothing, unlike the static overload, which leaves its
    // argument alone and returns the result.
    void Normalize();
    void Scale(const Vector3& scale);
    bool Equals(const Vector3& other) const;

    static Vector3 Normalize(const Vector3& v);
    static float Dot(const Vector3& a, const Vector3& b);
    static Vector3 Cross(const Vector3& a, const Vector3& b);
    static float Distance(const Vector3& a, const Vector3& b);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Interpolates direction along the arc and length linearly; t is clamped to 0..1.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle in degrees, positive when AngleAxis(angle, axis) turns from toward to.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 Scale(const Vector3& a, const Vector3& b);
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal);

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b)
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
    // There is no test for a zero divisor: under IEEE rules the components become infinite or NaN,
    // so callers check d first.
    friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    // The right side is finished as a temporary before the assignment, so a vector may be combined
    // with itself: v -= v gives zero.
    Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
    Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
    // d is passed by value, so v *= v.x scales every component by the old x: {2, 3, 4} becomes {4,
    // 6, 8}.
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    friend bool operator==(const Vector3& a, const Vector3& b);
};

// inline lets every file that includes the header share one definition, and constexpr fixes the
// values at compile time, so other static initializers can use them in any order.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
// Infinity minus infinity is NaN, so test against this constant with Equals, not with the
// distance-based ==.
inline constexpr Vector3 Vector3::positiveInfinity{std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity()};
inline constexpr Vector3 Vector3::negativeInfinity{-std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity()};

} // namespace engine
