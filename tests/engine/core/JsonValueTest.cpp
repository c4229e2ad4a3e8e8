/*
 * Checks that floating-point numbers survive a trip through JSON text bit for bit and are written
 * as briefly as their type allows. Random bit patterns cover the bulk of the range, a short list
 * covers the edges, and a last test compares reading with std::from_chars. The helper for round
 * trips is shared by float and double.
 */
#include "engine/core/JsonValue.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/core/JsonText.h"

using engine::JsonText;
using engine::JsonValue;

namespace {

// std::to_chars without a precision gives the shortest text that reads back to the same value, and
// 64 characters are ample for a float or double.
template <class F>
std::string Shortest(F value)
{
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Writes `value` as a file would hold it, reads it back, and checks both the text (the
// type's shortest, only "-0" gains a fraction) and the bits.
template <class F, class Bits>
void ExpectExactRoundTrip(Bits bits)
{
    const F value = std::bit_cast<F>(bits);
    std::string text = JsonText::Write(JsonValue::Write(value));
    // Drops the one character that Write puts after the value, so that the text can be compared
    // directly.
    text.pop_back();
    // JSON has no number for infinity, so it is stored as a quoted string and must be read back
    // from one.
    const std::string shortest = std::isinf(value) ? (value > 0 ? "\"Infinity\"" : "\"-Infinity\"") : Shortest(value);
    EXPECT_TRUE(text == shortest || text == shortest + ".0") << text << " for " << shortest;
    F read = 0;
    JsonValue::Read(JsonText::Parse(text, "number"), read);
    // Compares bits because -0.0 == 0.0 would hide a lost sign.
    ASSERT_EQ(bits, std::bit_cast<Bits>(read)) << text;
}

} // namespace

TEST(JsonValue, RandomFiniteFloatsRoundTripAsTheirShortestText)
{
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(20260101);
    for (int i = 0; i < 100000; ++i) {
        const std::uint32_t bits = random();
        // Random bits also form NaNs and infinities, which are left out here; the infinities have
        // their place in the edge list.
        if (std::isfinite(std::bit_cast<float>(bits))) {
            ExpectExactRoundTrip<float>(bits);
        }
    }
}

TEST(JsonValue, RandomFiniteDoublesRoundTripAsTheirShortestText)
{
    std::mt19937_64 random(20260101);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random();
        if (std::isfinite(std::bit_cast<double>(bits))) {
            ExpectExactRoundTrip<double>(bits);
        }
    }
}

TEST(JsonValue, FloatEdgesRoundTrip)
{
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal becomes 16777216 before the
    // test begins.
    for (const float value : {0.0f, -0.0f, 0.1f, 1.0f, -3.0f, 16777217.0f, 1e20f, std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        ExpectExactRoundTrip<float>(std::bit_cast<std::uint32_t>(value));
    }
}

TEST(JsonValue, FloatsReadAsTheNearestFloatToTheText)
{
    // 7.038531e-26 is the one positive float whose shortest text, parsed as a double and
    // then narrowed, gives the next float up.
    for (const char* text : {"0.1", "3.4028234e38", "7.038531e-26", "-7.038531e-26", "1e-45"}) {
        float expected = 0;
        // Parses straight to float, rounding once, and so provides the value that reading must
        // match.
        std::from_chars(text, text + std::strlen(text), expected);
        float read = 0;
        JsonValue::Read(JsonText::Parse(text, "number"), read);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(expected), std::bit_cast<std::uint32_t>(read)) << text;
    }
}
