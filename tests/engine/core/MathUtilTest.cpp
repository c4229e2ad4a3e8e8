/*
 * Pins down the scalar helpers at the inputs where implementations tend to differ: range ends,
 * wrap-around, halves, infinities and zero time steps. Pure functions are checked through tables
 * of calls and expected results. SmoothDamp is run frame by frame instead, because it carries its
 * velocity from one call to the next through a reference.
 */
#include "engine/core/MathUtil.h"

#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

struct ScalarCase {
    // Printed on failure, since the table loop has a single line number for all rows.
    const char* call;
    float actual;
    float expected;
};

} // namespace

TEST(MathUtil, ScalarHelpersAtTheirEdges)
{
    using namespace engine;
    // Angle differences lie above -180 and up to and including 180, so both 180 and -180 from 0
    // give 180. LerpAngle does not wrap its result: 350 towards 10 is +20, and halfway is 360.
    // MoveTowardsAngle returns the target itself once in reach, 10 rather than 370. An InverseLerp
    // over an empty range gives 0. SmoothStep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    const ScalarCase cases[] = {
        {"Clamp01(-1)", Clamp01(-1), 0},
        {"Clamp01(0.5)", Clamp01(0.5f), 0.5f},
        {"Clamp01(2)", Clamp01(2), 1},
        {"Clamp(5, 1, 3)", Clamp(5.0f, 1.0f, 3.0f), 3},
        {"Lerp(2, 4, 1.5)", Lerp(2, 4, 1.5f), 4},
        {"LerpUnclamped(2, 4, 1.5)", LerpUnclamped(2, 4, 1.5f), 5},
        {"InverseLerp(3, 3, 7)", InverseLerp(3, 3, 7), 0},
        {"InverseLerp(2, 4, 3)", InverseLerp(2, 4, 3), 0.5f},
        {"InverseLerp(4, 2, 5)", InverseLerp(4, 2, 5), 0},
        {"Repeat(-1, 3)", Repeat(-1, 3), 2},
        {"Repeat(3, 3)", Repeat(3, 3), 0},
        {"Repeat(-3, 3)", Repeat(-3, 3), 0},
        {"Repeat(7.5, 3)", Repeat(7.5f, 3), 1.5f},
        {"PingPong(-1, 3)", PingPong(-1, 3), 1},
        {"PingPong(3, 3)", PingPong(3, 3), 3},
        {"PingPong(4, 3)", PingPong(4, 3), 2},
        {"PingPong(6, 3)", PingPong(6, 3), 0},
        {"DeltaAngle(170, -170)", DeltaAngle(170, -170), 20},
        {"DeltaAngle(-170, 170)", DeltaAngle(-170, 170), -20},
        {"DeltaAngle(0, 180)", DeltaAngle(0, 180), 180},
        {"DeltaAngle(0, -180)", DeltaAngle(0, -180), 180},
        {"DeltaAngle(10, 370)", DeltaAngle(10, 370), 0},
        {"DeltaAngle(0, 720 + 90)", DeltaAngle(0, 810), 90},
        {"LerpAngle(350, 10, 0.5)", LerpAngle(350, 10, 0.5f), 360},
        {"LerpAngle(10, 350, 0.5)", LerpAngle(10, 350, 0.5f), 0},
        {"LerpAngle(0, 270, 1)", LerpAngle(0, 270, 1), -90},
        {"MoveTowardsAngle(350, 10, 5)", MoveTowardsAngle(350, 10, 5), 355},
        {"MoveTowardsAngle(350, 10, 50)", MoveTowardsAngle(350, 10, 50), 10},
        {"MoveTowards(1, 3, 5)", MoveTowards(1, 3, 5), 3},
        {"MoveTowards(1, 3, 0.5)", MoveTowards(1, 3, 0.5f), 1.5f},
        {"MoveTowards(3, 1, 0.5)", MoveTowards(3, 1, 0.5f), 2.5f},
        {"SmoothStep(2, 4, -1)", SmoothStep(2, 4, -1), 2},
        {"SmoothStep(2, 4, 0.5)", SmoothStep(2, 4, 0.5f), 3},
        {"SmoothStep(2, 4, 2)", SmoothStep(2, 4, 2), 4},
        {"SmoothStep(0, 1, 0.25)", SmoothStep(0, 1, 0.25f), 0.15625f},
        {"Sign(0)", Sign(0), 1},
        {"Sign(-0.0)", Sign(-0.0f), 1},
        {"Sign(-2)", Sign(-2), -1},
    };
    for (const ScalarCase& c : cases)
        EXPECT_FLOAT_EQ(c.actual, c.expected) << c.call;
    // Integer arguments must work as well as floats.
    EXPECT_EQ(Clamp(-4, 0, 9), 0);
    EXPECT_EQ(Clamp(12, 0, 9), 9);
}

TEST(MathUtil, RoundingToIntHalvesToEvenAndSaturates)
{
    using namespace engine;
    struct Case {
        float value;
        int round, floor, ceil;
    };
    // A half goes to the even neighbour: 0.5 to 0, but 1.5 and 2.5 both to 2. Rounding halves away
    // from zero would fail on 0.5, 2.5 and -0.5.
    const Case cases[] = {
        {0.5f, 0, 0, 1},  {1.5f, 2, 1, 2},   {2.5f, 2, 2, 3},  {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1}, {2.4f, 2, 2, 3}, {-2.6f, -3, -3, -2}, {3.0f, 3, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(CeilToInt(c.value), c.ceil) << c.value;
    }
    // Casting a float outside the int range, or NaN, is undefined in C++, so these results need
    // explicit handling: the nearest limit, or 0 for NaN.
    EXPECT_EQ(RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(FloorToInt(-kInfinity), INT_MIN);
    EXPECT_EQ(CeilToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathUtil, ApproximatelyScalesWithMagnitudeAndHasATinyFloorNearZero)
{
    using engine::Approximately;
    EXPECT_TRUE(Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Approximately(0.0f, 1e-38f));
    EXPECT_FALSE(Approximately(0.0f, 1e-7f));
    // Together with the 1e-38 case this places the absolute floor between 1e-38 and 1e-30.
    EXPECT_FALSE(Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    // A gap of 0.5 at a million is the same ratio as 5e-7 at one; 2.0 is 2e-6 and too much.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1e6f, 1e6f + 2.0f));
}

TEST(MathUtil, SmoothDampSettlesOnTheTargetWithoutOvershoot)
{
    float value = 0.0f;
    float velocity = 0.0f;
    float highest = value;
    // 300 frames at 1/60 s make 5 s, many times the 0.3 s smoothing time. The running maximum
    // catches an overshoot that the final value would hide.
    for (int frame = 0; frame < 300; ++frame) {
        value = engine::SmoothDamp(value, 10.0f, velocity, 0.3f, engine::kInfinity, 1.0f / 60.0f);
        highest = std::fmax(highest, value);
    }
    EXPECT_LE(highest, 10.0f);
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(MathUtil, SmoothDampRespectsMaxSpeedAndAZeroStep)
{
    float velocity = 0.0f;
    float value = 0.0f;
    for (int frame = 0; frame < 10; ++frame)
        value = engine::SmoothDamp(value, 100.0f, velocity, 0.1f, 2.0f, 0.1f);
    // Ten steps of 0.1 s last 1 s, so a speed limit of 2 allows 2 units of travel, plus slack for
    // rounding.
    EXPECT_LE(value, 2.0f * 1.0f + 1e-3f);
    // At the target with no time passing, it stays put with a finite velocity.
    velocity = -1.0f;
    EXPECT_EQ(engine::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, engine::kInfinity, 0.0f), 5.0f);
    // Deriving velocity by dividing by the zero step would leave infinity or NaN here and spoil
    // later frames.
    EXPECT_TRUE(std::isfinite(velocity));
}
