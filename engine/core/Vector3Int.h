/*
 * Holds exact integer coordinates that can also serve as keys in unordered containers, through the
 * hash specialization at the end. Going to Vector3 is implicit, but coming back takes a named
 * call, so the caller has to choose between floor, ceiling and rounding. Arithmetic stays in int
 * throughout.
 */
#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/HashCombine.h"
#include "engine/core/Vector3.h"

namespace engine {

// An integer 3D vector. Comparison is exact; it converts to Vector3 implicitly.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z) : x(x), y(y), z(z) {}
    // The casts are needed because braces reject a narrowing int to float. Floats hold every
    // integer only up to 16777216, so 16777217 arrives as 16777216.
    constexpr operator Vector3() const
    {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static const Vector3Int zero;
    static const Vector3Int one;
    static const Vector3Int up;
    static const Vector3Int down;
    static const Vector3Int left;
    static const Vector3Int right;
    static const Vector3Int forward;
    static const Vector3Int back;

    float Magnitude() const;
    int SqrMagnitude() const;

    static float Distance(const Vector3Int& a, const Vector3Int& b);
    static Vector3Int Min(const Vector3Int& a, const Vector3Int& b);
    static Vector3Int Max(const Vector3Int& a, const Vector3Int& b);
    static Vector3Int Scale(const Vector3Int& a, const Vector3Int& b);
    static Vector3Int FloorToInt(const Vector3& v);
    static Vector3Int CeilToInt(const Vector3& v);
    static Vector3Int RoundToInt(const Vector3& v);

    friend constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b)
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3Int operator-(const Vector3Int& a) { return {-a.x, -a.y, -a.z}; }
    // d is an int, so a factor such as 0.5f is truncated to 0 at the call; convert to Vector3
    // first to scale by a fraction.
    friend constexpr Vector3Int operator*(const Vector3Int& a, int d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3Int operator*(int d, const Vector3Int& a) { return {a.x * d, a.y * d, a.z * d}; }
    // Defaulted, so a field added later joins the comparison by itself, while the hash below lists
    // its fields by hand.
    friend constexpr bool operator==(const Vector3Int& a, const Vector3Int& b) = default;
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

} // namespace engine

// Has to be visible before the first unordered container keyed by Vector3Int is instantiated.
template <>
struct std::hash<engine::Vector3Int> {
    std::size_t operator()(const engine::Vector3Int& v) const noexcept
    {
        // Starts from the hash of x, then folds in y and z in a fixed order. Equal vectors take
        // the same steps and get the same hash, as unordered containers require.
        std::size_t seed = std::hash<int>{}(v.x);
        engine::HashCombine(seed, std::hash<int>{}(v.y));
        engine::HashCombine(seed, std::hash<int>{}(v.z));
        return seed;
    }
};
