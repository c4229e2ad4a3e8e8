/*
 * Checks numeric, coordinate and quaternion helpers against values worked out by hand, mostly as
 * tables of inputs and expected results. Exact comparison is used where the result must match to
 * the bit, and a tolerance where trigonometry or summing rounds. The cases are independent except
 * for the quaternion test, which reseeds the engine's shared random state and replays its draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "game/utilities/CoordinateConversion.h"
#include "game/utilities/MathUtilities.h"
#include "game/utilities/QuaternionUtilities.h"
#include "engine/core/MathExpect.h"

using Utilities::CoordinateConversion;
using Utilities::MathUtilities;

namespace {

struct FloatCase {
    float input;
    float expected;
};

} // namespace

TEST(MathUtilities, TableCurveIsATrapezoid)
{
    // The curve rises from 0 to 1, stays at 1 until 2 and falls to 0 at 3, so 2.5 gives (3 - 2.5)
    // / (3 - 2) = 0.5. Inputs outside the outer corners give 0.
    for (const FloatCase& c : {FloatCase{-1.0f, 0.0f}, FloatCase{0.0f, 0.0f}, FloatCase{0.5f, 0.5f},
                               FloatCase{1.5f, 1.0f}, FloatCase{2.5f, 0.5f}, FloatCase{3.0f, 0.0f},
                               FloatCase{4.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(c.expected, MathUtilities::TableCurve(c.input, 0.0f, 1.0f, 2.0f, 3.0f)) << "v " << c.input;
    }
}

TEST(MathUtilities, PingPongClimbsToMaxAtHalfAndBack)
{
    // The climb takes only half of the input range, so 0.25 is already halfway to 10. Past 1 the
    // result stays at the minimum instead of bouncing again.
    for (const FloatCase& c : {FloatCase{0.0f, 0.0f}, FloatCase{0.25f, 5.0f}, FloatCase{0.5f, 10.0f},
                               FloatCase{0.75f, 5.0f}, FloatCase{1.0f, 0.0f}, FloatCase{1.5f, 0.0f}}) {
        EXPECT_FLOAT_EQ(c.expected, MathUtilities::PingPong(0.0f, 10.0f, c.input)) << "x " << c.input;
    }
    // The factor is clamped to 0..1 before blending: 2 lands on the end value, -1 on the start
    // value, and 0.5 gives 2 + 0.5 * 2 = 3.
    EXPECT_EQ(4.0f, MathUtilities::Linear(2.0f, 4.0f, 2.0f));
    EXPECT_EQ(2.0f, MathUtilities::Linear(2.0f, 4.0f, -1.0f));
    EXPECT_EQ(3.0f, MathUtilities::Linear(2.0f, 4.0f, 0.5f));
}

TEST(MathUtilities, FractAndDecimalCutRoundTowardMinusInfinity)
{
    EXPECT_EQ(0.75f, MathUtilities::Fract(2.75f));
    // Flooring -0.25 gives -1, and -0.25 - (-1) = 0.75, so the fraction of a negative number is
    // still positive.
    EXPECT_EQ(0.75f, MathUtilities::Fract(-0.25f));
    EXPECT_EQ(3.14f, MathUtilities::AdjustDecimalPoint(3.14159f, 2));
    // Scaled by 100 this is -123.4, which floors to -124; cutting toward zero would give -1.23
    // instead.
    EXPECT_EQ(-1.24f, MathUtilities::AdjustDecimalPoint(-1.234f, 2));
    // Negative places cut digits left of the decimal point: 12.345 floors to 12, then scales back
    // to 1200.
    EXPECT_EQ(1200.0f, MathUtilities::AdjustDecimalPoint(1234.5f, -2));
}

TEST(MathUtilities, AngleByDirectionCountsClockwiseFromUp)
{
    struct Case {
        float horizontal;
        float vertical;
        float expected;
    };
    // Left is -90 and not 270, so the result is a signed angle.
    for (const Case& c : {Case{1, 0, 90}, Case{0, 1, 0}, Case{0, -1, 180}, Case{-1, 0, -90}}) {
        EXPECT_NEAR(c.expected, MathUtilities::GetAngleByDirection(c.horizontal, c.vertical), 1e-4f)
            << c.horizontal << ", " << c.vertical;
    }
    // A sphere of radius 2 has the area 4 * pi * 2 * 2, and 12.566371 is 4 * pi.
    EXPECT_FLOAT_EQ(12.566371f * 4.0f, MathUtilities::GetSurfaceArea(2.0f));
    // With both arguments 2 the exponent is -(2 * 2) / (2 * 2 * 2) = -0.5.
    EXPECT_FLOAT_EQ(std::exp(-0.5f), MathUtilities::GaussCoefficient(2.0f, 2.0f));
}

TEST(MathUtilities, GaussianWeightsAreNormalisedAroundTheFlooredCentre)
{
    const std::vector<float> weights = MathUtilities::GetGaussianBlurWeights(25.0f, 1.0f);
    ASSERT_EQ(25u, weights.size());
    EXPECT_NEAR(1.0f, std::accumulate(weights.begin(), weights.end(), 0.0f), 1e-6f);
    // Index 12 is the centre of 25 weights, so i and 24 - i lie equally far from it, and weights
    // grow strictly up to it.
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(weights[i], weights[24 - i]) << i;
        EXPECT_LT(weights[i], weights[i + 1]) << i;
    }

    const std::vector<float> even = MathUtilities::GetGaussianBlurWeights(4.0f, 1.0f);
    ASSERT_EQ(4u, even.size());
    // Offsets -2, -1, 0, 1.
    EXPECT_FLOAT_EQ(even[1], even[3]);
    // The centre of four weights is index 2, which leaves index 0 without a mirror partner and
    // makes it the smallest.
    EXPECT_GT(even[2], even[1]);
    EXPECT_LT(even[0], even[1]);
    EXPECT_TRUE(MathUtilities::GetGaussianBlurWeights(0.0f, 1.0f).empty());
    // A fractional size is rounded up to the next whole count.
    EXPECT_EQ(3u, MathUtilities::GetGaussianBlurWeights(2.5f, 1.0f).size());
}

TEST(MathUtilities, FiniteGuardsReplaceNaNAndInfinities)
{
    const double max = std::numeric_limits<double>::max();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double input;
        double orMax;
        double orMaxSigned;
    };
    // Only the signed variant keeps the direction of negative infinity; NaN has no usable sign and
    // becomes the positive maximum in both.
    for (const Case& c : {Case{-inf, max, -max}, Case{inf, max, max}, Case{nan, max, max}, Case{12.5, 12.5, 12.5},
                          Case{-3.0, -3.0, -3.0}}) {
        EXPECT_EQ(c.orMax, MathUtilities::ToFiniteOrMax(c.input)) << c.input;
        EXPECT_EQ(c.orMaxSigned, MathUtilities::ToFiniteOrMaxSigned(c.input)) << c.input;
    }
    EXPECT_EQ(1.7976931348623157e308, MathUtilities::ToFiniteOrMax(-inf));
}

TEST(MathUtilities, DoubleLerpsAndAnglesTakeTheShortWay)
{
    EXPECT_EQ(10.0, MathUtilities::Lerp(0.0, 10.0, 1.5));
    EXPECT_EQ(0.0, MathUtilities::Lerp(0.0, 10.0, -1.0));
    EXPECT_EQ(15.0, MathUtilities::LerpUnclamped(0.0, 10.0, 1.5));
    // The difference of -340 wraps to +20, and half of that is added to 350. The result is not
    // wrapped back, so it is 360 and not 0.
    EXPECT_EQ(360.0, MathUtilities::LerpAngle(350.0, 10.0, 0.5));
    EXPECT_EQ(0.0, MathUtilities::LerpAngle(10.0, 350.0, 0.5));
    // A half turn is equally long both ways, and the tie goes to the negative direction.
    EXPECT_EQ(-180.0, MathUtilities::LerpAngle(0.0, 180.0, 1.0));
    // The remainder takes the sign of the length: -2 + 3 = 1.
    EXPECT_EQ(1.0, MathUtilities::Repeat(-2.0, 3.0));
    EXPECT_EQ(0.0, MathUtilities::Clamp01(-0.5));
    EXPECT_EQ(1.0, MathUtilities::Clamp01(2.0));
}

TEST(CoordinateConversion, PolarUsesYAsTheAxisAndRoundTrips)
{
    // Phi is the angle down from +Y and theta the turn around it, so a point on +X has phi at a
    // quarter turn and theta 0.
    const auto [r, theta, phi] = CoordinateConversion::CartesianToPolar({1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(1.0f, r);
    EXPECT_FLOAT_EQ(0.0f, theta);
    EXPECT_FLOAT_EQ(engine::kPi / 2.0f, phi);
    EXPECT_TRUE(Near(CoordinateConversion::PolarToCartesian(1.0f, 0.0f, engine::kPi / 2.0f), {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(CoordinateConversion::PolarToCartesian(2.0f, 0.0f, 0.0f), {0.0f, 2.0f, 0.0f}));

    const engine::Vector3 point(-1.5f, 2.0f, 0.5f);
    const auto [r2, theta2, phi2] = CoordinateConversion::CartesianToPolar(point);
    EXPECT_TRUE(Near(CoordinateConversion::PolarToCartesian(r2, theta2, phi2), point));
    // At the origin the radius is 0 and phi has no defined value, so callers get NaN there.
    EXPECT_TRUE(std::isnan(std::get<2>(CoordinateConversion::CartesianToPolar(engine::Vector3::zero))));
}

TEST(QuaternionUtilities, RandomQuaternionTurnsByTheDrawnDegrees)
{
    float largestTurn = 0.0f;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // Separate statements fix the draw order as x, y, z; as arguments of one call the draws
        // could happen in a different order. Seeding again below lets RandomQuaternion consume the
        // same three numbers.
        engine::Random::InitState(seed);
        const float x = engine::Random::Range(-180.0f, 180.0f);
        const float y = engine::Random::Range(-180.0f, 180.0f);
        const float z = engine::Random::Range(-180.0f, 180.0f);
        engine::Random::InitState(seed);
        const engine::Quaternion q = Utilities::QuaternionUtilities::RandomQuaternion();
        EXPECT_TRUE(SameRotation(q, engine::Quaternion::Euler(x, y, z))) << "seed " << seed;
        largestTurn = std::fmax(largestTurn, engine::Quaternion::Angle(engine::Quaternion::identity, q));
    }
    // Radians fed to a degree conversion would keep every turn within about 5 degrees.
    EXPECT_GT(largestTurn, 90.0f);
}
