/*
 * Checks the conversion between floats and JSON in both directions: the exact text for chosen
 * values, then a sweep over bit patterns that must survive the trip through text unchanged.
 */
#include "engine/anim/JsonField.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Goes through dump and parse, so that the printed digits are tested and not just the number held
// in the JSON value.
float ThroughText(float value)
{
    return engine::FloatFromJson(Json::parse(engine::FloatToJson(value, "x").dump()), "x");
}

} // namespace

TEST(JsonField, FloatsPrintAsTheirShortestText)
{
    // Whole numbers print without a fraction, except negative zero, whose sign an integer 0 would
    // lose. JSON has no infinite numbers, so these become strings, quotes included.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-3.0f, "-3"},
        {-0.0f, "-0.0"},
        {1.0f / 3, "0.33333334"},
        {16777216.0f, "16777216"},
        {1e30f, "1e+30"},
        {std::numeric_limits<float>::infinity(), "\"Infinity\""},
        {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::FloatToJson(c.value, "x").dump(), c.text);
}

TEST(JsonField, EveryFloatReadsBackBitForBit)
{
    // A stride through the whole bit space hits subnormals, both signs and every exponent.
    for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += 40009) {
        // The counter has 64 bits so that it can pass 0xffffffff and end the loop; as a 32-bit
        // value it would wrap around forever.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (std::isnan(value))
            continue;
        // Compares bits, because == would accept 0.0 for -0.0.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(ThroughText(value)), bits) << value;
    }
    // Adds limits the stride may step over, such as denorm_min, whose bit pattern is 1.
    for (float value : {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                        -std::numeric_limits<float>::min()})
        EXPECT_EQ(ThroughText(value), value);
}
