/*
 * Advances a 64-bit state by three xor-shifts and maps it to doubles or integers. Each draw calls
 * Update first and then reads x, so a nonzero seed fixes the whole sequence.
 */
#include "game/hypercasual/Statistics/Rand64.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProgrammingError.h"
#include "game/hypercasual/Statistics/LocalTicks.h"
#include "game/hypercasual/Statistics/NumberText.h"

namespace Vornik::Statistics {

namespace {

std::uint64_t SeedOrClock(std::uint64_t seed)
{
    // A zero state would stay zero through Update, so 0 is free to stand for the clock.
    return seed != 0 ? seed : static_cast<std::uint64_t>(LocalTicks::Now());
}

} // namespace

Rand64::Rand64() : Rand64(0) {}

Rand64::Rand64(std::uint64_t seed) : x(SeedOrClock(seed)) {}

void Rand64::Update()
{
    x ^= x >> 21;
    x ^= x << 35;
    x ^= x >> 4;
}

// With a nonzero state x - 1 starts at 0, so state 1 gives exactly 0.0.
double Rand64::NextDouble()
{
    Update();
    // The largest states round up to 2^64 in the conversion, which would give 1.
    const double r = static_cast<double>(x - 1) * 0x1p-64;
    if (!(r < 1.0)) {
        throw std::range_error("Rand64.NextDouble() : BAKANA: x=" + std::to_string(x) + " r=" + NumberText::Of(r));
    }
    return r;
}

std::int64_t Rand64::Range(std::int64_t min, std::int64_t maxExclusive)
{
    // Unsigned subtraction avoids signed overflow for wide ranges. From -5 to 5 the span is 10,
    // and a remainder of 7 gives 2.
    const std::uint64_t span = static_cast<std::uint64_t>(maxExclusive) - static_cast<std::uint64_t>(min);
    if (span == 0) {
        throw engine::ProgrammingError("Rand64.Range needs maxExclusive different from min");
    }
    Update();
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + x % span);
}

void Rand64::Test()
{
    constexpr int count = 100000;
    Rand64 random;
    std::vector<int> bins(count, 0);
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        const double value = random.NextDouble();
        sum += value;
        // A value below 1 keeps the index at 99999 or less.
        ++bins[static_cast<std::size_t>(value * count)];
    }
    // Uniform draws leave about 1/e of the bins empty, so filled should come near 63200.
    int filled = 0;
    for (int bin : bins) {
        filled += bin > 0 ? 1 : 0;
    }
    engine::Log::Message("Average: " + NumberText::Of(sum / count) + " filled=" + std::to_string(filled));
}

} // namespace Vornik::Statistics
