/*
 * Declares a pair of floats with its named constants and operators. The simple arithmetic is
 * constexpr and inline here, and the compound assignments are built on it. Static functions leave
 * their arguments alone, while the member forms of Normalize and Scale change the vector they are
 * called on.
 */
#pragma once

namespace engine {

// A 2D vector. == is approximate: the squared distance is below kEpsilon squared;
// Equals compares exactly.
struct Vector2 {
    // Also the length cutoff in Normalized. As a tolerance, it makes vectors 0.000005 apart equal
    // and vectors 0.00002 apart different.
    static constexpr float kEpsilon = 0.00001f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // Declared without values because the type is still incomplete here; the definitions follow
    // the struct.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    // Index 0 is x and 1 is y; anything else throws ProgrammingError.
    float& operator[](int index);
    float operator[](int index) const;

    float Magnitude() const;
    // Enough for comparing lengths without a square root: (3, 4) gives 25, where Magnitude gives
    // 5.
    float SqrMagnitude() const;
    // This vector divided by its length, or zero when the length is 0.00001 or less.
    Vector2 Normalized() const;
    void Normalize();
    void Scale(const Vector2& scale);
    bool Equals(const Vector2& other) const;

    static float Dot(const Vector2& a, const Vector2& b);
    static float Distance(const Vector2& a, const Vector2& b);
    // Here t is clamped to 0..1, while LerpUnclamped extrapolates: from (0, 0) to (10, 0), a t of
    // 1.5 gives (15, 0).
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle in degrees, positive counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 Scale(const Vector2& a, const Vector2& b);
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal);

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    // A zero divisor is not caught and yields infinity or NaN, which is why Normalized tests the
    // length first.
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
    Vector2& operator-=(const Vector2& b) { return *this = *this - b; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // The tolerance makes this non-transitive: a may equal b and b equal c while a differs from c.
    friend bool operator==(const Vector2& a, const Vector2& b);
};

// Being inline, these can sit in a header included by many sources and still be one object each.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

} // namespace engine
