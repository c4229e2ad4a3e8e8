/*
 * Defines the freeze flags and the operators that combine and test them, which a scoped enum lacks
 * by itself; single axes start at bit 1, leaving bit 0 unused.
 */
#pragma once

namespace engine {

// Per-axis freezes of a body's motion, in world axes. Values are bit flags.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}

constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag)
{
    // A combined flag needs all its bits: X and Y give 6, and 6 & 14 is 6, so FreezePosition (14)
    // isn't reported. None is reported for any set.
    return (set & flag) == flag;
}

} // namespace engine
