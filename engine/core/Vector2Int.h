/*
 * Declares a pair of ints for grid cells, with constexpr operators and a std::hash specialisation
 * for use as a key. Going to Vector2 is implicit, while coming back means choosing FloorToInt,
 * CeilToInt or RoundToInt.
 */
#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/HashCombine.h"
#include "engine/core/Vector2.h"

namespace engine {

// An integer 2D vector (grid cells). Comparison is exact; it converts to Vector2 implicitly.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}
    // A float holds every integer exactly only up to 16777216 in magnitude; larger coordinates may
    // be rounded.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static const Vector2Int zero;
    static const Vector2Int one;
    static const Vector2Int up;
    static const Vector2Int down;
    static const Vector2Int left;
    static const Vector2Int right;

    float Magnitude() const;
    int SqrMagnitude() const;

    static float Distance(const Vector2Int& a, const Vector2Int& b);
    static Vector2Int Min(const Vector2Int& a, const Vector2Int& b);
    static Vector2Int Max(const Vector2Int& a, const Vector2Int& b);
    static Vector2Int Scale(const Vector2Int& a, const Vector2Int& b);
    // Floor and ceiling differ on fractions: (-1.2, 1.2) floors to (-2, 1) and ceils to (-1, 2).
    static Vector2Int FloorToInt(const Vector2& v);
    static Vector2Int CeilToInt(const Vector2& v);
    static Vector2Int RoundToInt(const Vector2& v);

    friend constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator-(const Vector2Int& a) { return {-a.x, -a.y}; }
    // The factor is an int, and a float argument would be truncated, so convert to Vector2 first
    // to scale by a fraction.
    friend constexpr Vector2Int operator*(const Vector2Int& a, int d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int d, const Vector2Int& a) { return {a.x * d, a.y * d}; }
    friend constexpr bool operator==(const Vector2Int& a, const Vector2Int& b) = default;
};

// The y axis points up, so `cell + up` is the neighbour with the next higher y.
inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

} // namespace engine

// Grid cells key hash maps.
template <>
struct std::hash<engine::Vector2Int> {
    std::size_t operator()(const engine::Vector2Int& v) const noexcept
    {
        // Built from exactly the two components that == compares, so equal cells hash equally, as
        // hash containers require.
        std::size_t seed = std::hash<int>{}(v.x);
        engine::HashCombine(seed, std::hash<int>{}(v.y));
        return seed;
    }
};
