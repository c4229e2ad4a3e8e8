#pragma once

#include <cstdint>

namespace Vornik::Statistics {

// Marsaglia's 64-bit xorshift generator with the shift triple (21, 35, 4).
class Rand64 {
public:
    // Seeded from the local clock (LocalTicks).
    Rand64();
    // A seed of 0 means the local clock.
    explicit Rand64(std::uint64_t seed);

    void Update();
    // In [0, 1).
    double NextDouble();
    // min + (state mod (maxExclusive - min)), on unsigned 64-bit values.
    std::int64_t Range(std::int64_t min, std::int64_t maxExclusive);

    // Logs the mean of 100000 clock-seeded draws and how many of 100000 equal bins they fill.
    static void Test();

    std::uint64_t x = 0;
};

} // namespace Vornik::Statistics
