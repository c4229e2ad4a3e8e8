/*
 * Checks an average over a fixed-size window of vectors, from the first push through replacement
 * of the oldest entry.
 */
#include <gtest/gtest.h>

#include "engine/core/ProgrammingError.h"
#include "engine/core/Vector3.h"
#include "game/utilities/Vector3Accumulator.h"
#include "engine/core/MathExpect.h"

using engine::Vector3;
using Utilities::Vector3Accumulator;

TEST(Vector3Accumulator, FirstPushStandsInForTheMissingOnes)
{
    const Vector3 a(4, 0, 0), b(0, 4, 0), c(0, 0, 4), d(8, 0, 0), e(0, 8, 0);
    Vector3Accumulator accumulator(4);
    accumulator.Push(a);
    EXPECT_TRUE(Near(accumulator.AverageVector(), a));
    accumulator.Push(b);
    // Three of the four places still hold a, so the average moves gradually from the first value.
    EXPECT_TRUE(Near(accumulator.AverageVector(), (a * 3.0f + b) / 4.0f));
    accumulator.Push(c);
    accumulator.Push(d);
    accumulator.Push(e);
    // The fifth push drops a, the oldest entry.
    EXPECT_TRUE(Near(accumulator.AverageVector(), (b + c + d + e) / 4.0f));

    accumulator.Fill(c);
    EXPECT_TRUE(Near(accumulator.AverageVector(), c));
}

TEST(Vector3Accumulator, EmptyWindowIsAProgrammingError)
{
    EXPECT_THROW(Vector3Accumulator(0), engine::ProgrammingError);
    const Vector3Accumulator accumulator(2);
    // Nothing has been pushed, so there is no value to average.
    EXPECT_THROW(accumulator.AverageVector(), engine::ProgrammingError);
}
