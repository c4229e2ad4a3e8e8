/*
 * Checks stateless vector helpers: rotation, arithmetic by component, random draws, averages and
 * projection onto a line. Exact comparison is used where the numbers allow it, and a tolerance
 * where trigonometry, roots or division round. The random tests seed the shared generator again to
 * replay a sequence, and the averages over empty input are also checked for what they log.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/utilities/Vector2Utilities.h"
#include "game/utilities/Vector3Utilities.h"
#include "game/utilities/VectorUtilities.h"
#include "engine/core/MathExpect.h"
#include "game/utilities/LogCapture.h"

using engine::Vector2;
using engine::Vector3;
using Utilities::Vector2Utilities;
using Utilities::Vector3Utilities;
using Utilities::VectorUtilities;

TEST(Vector2Utilities, RotationsTurnCounterClockwise)
{
    const Vector2 turned = Vector2Utilities::RotateDeg({1.0f, 0.0f}, 90.0f);
    // The exact result is (0, 1), but the cosine of 90 degrees is not quite zero in floating
    // point.
    EXPECT_NEAR(0.0f, turned.x, 1e-6f);
    EXPECT_NEAR(1.0f, turned.y, 1e-6f);
    const Vector2 half = Vector2Utilities::RotateRad({1.0f, 2.0f}, engine::kPi);
    EXPECT_NEAR(-1.0f, half.x, 1e-6f);
    EXPECT_NEAR(-2.0f, half.y, 1e-6f);
    EXPECT_TRUE((Vector2{4.0f, 6.0f}).Equals(Vector2Utilities::Add({1.0f, 2.0f}, {3.0f, 4.0f})));
}

TEST(Vector3Utilities, ComponentArithmetic)
{
    const Vector3 v(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(Vector3(2, 2, 2).Equals(Vector3Utilities::Fill(2.0f)));
    EXPECT_TRUE(Vector3(1.5f, 2.5f, 3.5f).Equals(Vector3Utilities::Add(v, 0.5f)));
    // Both extra arguments are added to y: 2 + 1 + 2 = 5.
    EXPECT_TRUE(Vector3(1, 5, 3).Equals(Vector3Utilities::AddY(v, 1.0f, 2.0f)));
    EXPECT_TRUE(Vector3(1, 9, 3).Equals(Vector3Utilities::ReplaceY(v, 9.0f)));
    EXPECT_TRUE(Vector3(2, 6, 12).Equals(Vector3Utilities::Multiply(v, {2, 3, 4})));
    // Three factors per component: 1 * 2 * -1, 2 * 3 * 1 and 3 * 4 * 2.
    EXPECT_TRUE(Vector3(-2, 6, 24).Equals(Vector3Utilities::Multiply(v, {2, 3, 4}, {-1, 1, 2})));
    EXPECT_TRUE(Vector3(0.5f, 1, 0.75f).Equals(Vector3Utilities::Divide(v, {2, 2, 4})));
    EXPECT_TRUE(Vector3(0, 1, 0.5f).Equals(Vector3Utilities::Clamp01({-1.0f, 4.0f, 0.5f})));
    // The lower bound is tested first, so it wins when the bounds cross.
    EXPECT_TRUE(Vector3(1.5f, 2, 2).Equals(Vector3Utilities::Clamp(v, {1.5f, 0, 0}, {1, 5, 2})));
}

TEST(Vector3Utilities, SignedPowerKeepsTheSign)
{
    // The power is taken of the magnitude and the sign put back, so -2 squared gives -4.
    EXPECT_TRUE(Vector3(-4, 0, 9).Equals(Vector3Utilities::SignedPower({-2, 0, 3}, 2.0f)));
    // An ordinary floating-point power of -8 with a fractional exponent would be NaN; working on
    // the magnitude gives -2.
    EXPECT_TRUE(Near(Vector3Utilities::SignedPower({-8, 8, 1}, 1.0f / 3.0f), {-2, 2, 1}));
}

TEST(Vector3Utilities, ElementExtremesKeepTheFirstOfTies)
{
    EXPECT_EQ(5.0f, Vector3Utilities::MaxElement({3, 5, 5}));
    EXPECT_EQ(1.0f, Vector3Utilities::MinElement({2, 1, 1}));
    EXPECT_EQ(7.0f, Vector3Utilities::MaxElement({7, 1, 2}));
    EXPECT_EQ(-1.0f, Vector3Utilities::MinElement({0, 2, -1}));
}

TEST(Vector3Utilities, RandomRangeDrawsXThenYThenZ)
{
    engine::Random::InitState(9);
    // Drawn into separate variables because C++ does not fix the order in which function arguments
    // are evaluated, and the order of draws is what is being checked.
    const float x = engine::Random::Range(0.0f, 1.0f);
    const float y = engine::Random::Range(10.0f, 20.0f);
    const float z = engine::Random::Range(-5.0f, -4.0f);
    // The same seed replays the same sequence, so the results match only if the helper makes the
    // same draws in the same order.
    engine::Random::InitState(9);
    EXPECT_TRUE(Vector3(x, y, z).Equals(Vector3Utilities::RandomRange({0, 10, -5}, {1, 20, -4})));

    engine::Random::InitState(9);
    Vector3 expected;
    for (int axis = 0; axis < 3; ++axis) {
        // The scalar form also draws once per axis; it does not spread one number over the three.
        expected[axis] = engine::Random::Range(2.0f, 3.0f);
    }
    engine::Random::InitState(9);
    EXPECT_TRUE(expected.Equals(Vector3Utilities::RandomRange(2.0f, 3.0f)));

    engine::Random::InitState(9);
    const float x2 = engine::Random::Range(0.0f, 1.0f);
    const float y2 = engine::Random::Range(10.0f, 20.0f);
    engine::Random::InitState(9);
    EXPECT_TRUE(Vector2(x2, y2).Equals(Vector2Utilities::RandomRange({0, 10}, {1, 20})));
}

TEST(Vector3Utilities, AverageIsTheMeanAndZeroWhenEmpty)
{
    const std::vector<Vector3> vectors = {{0, 0, 0}, {2, 4, 6}};
    const Vector3 mean(1, 2, 3);
    const std::array<Vector3, 2> array = {vectors[0], vectors[1]};
    EXPECT_TRUE(mean.Equals(Vector3Utilities::Average(vectors)));
    EXPECT_TRUE(mean.Equals(Vector3Utilities::Average(std::span<const Vector3>(array))));
    // The function is applied before averaging: (0, 0, 0) and (4, 8, 12) give (2, 4, 6).
    EXPECT_TRUE(Vector3(2, 4, 6).Equals(Vector3Utilities::Average(vectors, [](const Vector3& v) { return v * 2.0f; })));
    const std::vector<int> numbers = {1, 3};
    EXPECT_TRUE(Vector3(2, 0, 0).Equals(Vector3Utilities::Average(numbers, [](int n) { return Vector3(n, 0, 0); })));

    const LogCapture::Message listIsEmpty{engine::LogType::Error, "list is empty"};
    struct Case {
        const char* form;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        Vector3 (*average)();
        bool logs;
    };
    // The mapping functions return one, so a zero result cannot come from them. Which empty forms
    // log an error depends on the overload, and callers of the silent ones get no hint that the
    // zero is not a real mean.
    const Case cases[] = {
        {"list", [] { return Vector3Utilities::Average(std::vector<Vector3>{}); }, true},
        {"list and func",
         [] { return Vector3Utilities::Average(std::vector<int>{}, [](int) { return Vector3::one; }); }, true},
        {"array", [] { return Vector3Utilities::Average(std::span<const Vector3>()); }, false},
        {"list and map",
         [] { return Vector3Utilities::Average(std::vector<Vector3>{}, [](const Vector3 &) { return Vector3::one; }); },
         false},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps messages from an earlier one out of the comparison.
        LogCapture log;
        EXPECT_TRUE(Vector3::zero.Equals(c.average())) << c.form;
        EXPECT_EQ(c.logs ? std::vector<LogCapture::Message>{listIsEmpty} : std::vector<LogCapture::Message>{},
                  log.messages)
            << c.form;
    }
}

TEST(VectorUtilities, NearestPointOnLineIsNotLimitedToTheSegment)
{
    const Vector3 begin(0, 0, 0);
    const Vector3 end(2, 0, 0);
    // The foot of the perpendicular is at x = 5, beyond the end at 2, and it is not pulled back.
    EXPECT_TRUE(Near(VectorUtilities::GetNearestPointOnLine({5, 3, -1}, begin, end), {5, 0, 0}));
    EXPECT_TRUE(Near(VectorUtilities::GetNearestPointOnLine({-1, 1, 0}, begin, end), {-1, 0, 0}));
    // Points this close together give no usable direction, so the start point is returned exactly.
    EXPECT_TRUE(begin.Equals(VectorUtilities::GetNearestPointOnLine({5, 3, -1}, begin, {0.000001f, 0, 0})));
}

TEST(VectorUtilities, InverseLerpClampsToTheSegment)
{
    const Vector3 a(0, 0, 0);
    const Vector3 b(0, 0, 4);
    // The projection gives -3 / 4, which is cut to 0. The next point gives 9 / 4, cut to 1, and
    // the last 1 / 4; the distance off the line along x or y does not count.
    EXPECT_EQ(0.0f, VectorUtilities::InverseLerp(a, b, {1, 0, -3}));
    EXPECT_EQ(1.0f, VectorUtilities::InverseLerp(a, b, {0, 2, 9}));
    EXPECT_EQ(0.25f, VectorUtilities::InverseLerp(a, b, {3, 0, 1}));
}
