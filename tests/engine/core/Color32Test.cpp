/*
 * Checks conversion between float and byte colours in both directions, with 1.0 matching 255.
 */
#include "engine/core/Color32.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Color32;

TEST(Color32, ConvertsFromColorByClampingAndRoundingHalfToEven)
{
    // 0.5 * 255 = 127.5 rounds to the even 128; out-of-range channels clamp.
    EXPECT_EQ(Color32(Color(0.5f, -1.0f, 2.0f, 1.0f)), Color32(128, 0, 255, 255));
    // 51 / 255 gives 0.2.
    const Color back = Color32(255, 0, 51, 255);
    EXPECT_TRUE(back.Equals(Color(1.0f, 0.0f, 0.2f, 1.0f)));
}
