#pragma once

#include <cstdint>

namespace engine {

// A small deterministic generator (xoshiro128**, seeded through splitmix64), the same on
// every platform. Float draws use 24 random bits, so both ends of a closed range are
// reachable.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0);

    std::uint32_t NextUInt();
    // In [0, 1], both ends included.
    float Value();
    // In [min, max], both ends included (either order).
    float Range(float min, float max);
    // In [min, max) when min < max; min when they are equal; (max, min] when max < min.
    int Range(int min, int max);

private:
    std::uint32_t state_[4];
};

} // namespace engine
