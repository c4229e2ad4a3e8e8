/*
 * Expands a 64-bit seed into four state words and turns their stream into floats and ints. Value
 * and both Range methods draw through NextUInt, so the number and order of calls decide what later
 * calls return.
 */
#include "engine/core/RandomGenerator.h"

namespace engine {

namespace {

// Advances x by a fixed step, so repeated calls on the same variable give successive outputs.
std::uint64_t SplitMix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1..31; a shift by 32 is undefined.
std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

constexpr std::uint32_t kFloatSteps = (1u << 24) - 1;

} // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed)
{
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    // An all-zero state would stay zero forever. The mixing is one-to-one and the two inputs
    // differ, so a and b cannot both be 0.
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t RandomGenerator::NextUInt()
{
    // Result and t must be taken before the state words change below.
    const std::uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

float RandomGenerator::Value()
{
    // 0..2^24-1 mapped onto [0, 1]: the top draw is exactly 1.
    const std::uint32_t steps = NextUInt() >> 8;
    return static_cast<float>(steps) / static_cast<float>(kFloatSteps);
}

float RandomGenerator::Range(float min, float max)
{
    const float t = Value();
    // The ends are returned as given, because the formula below can round away from max.
    if (t == 0.0f) {
        return min;
    }
    if (t == 1.0f) {
        return max;
    }
    const float value = min + (max - min) * t;
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

int RandomGenerator::Range(int min, int max)
{
    // Equal bounds consume no draw, so the stream does not advance.
    if (min == max) {
        return min;
    }
    const bool ascending = min < max;
    // Widened first, since max - min can overflow an int.
    const std::uint64_t span = ascending ? static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min)
                                         : static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
    // Multiply-shift maps a 32-bit draw onto [0, span) without modulo bias worth noting.
    const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    // For Range(0, 10), a draw of 2^31 gives offset 5; Range(10, 0) counts down from 10 and never
    // reaches 0.
    return ascending ? static_cast<int>(min + static_cast<std::int64_t>(offset))
                     : static_cast<int>(min - static_cast<std::int64_t>(offset));
}

} // namespace engine
