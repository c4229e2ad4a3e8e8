/*
 * Tests Distribution, which tabulates the cumulative sum of a given density and inverts it, so
 * that uniform random numbers become samples of that density. The lookup in the table is tested
 * alone first, then the inverse built on it, and last the moments of samples drawn through it. A
 * triangle and an exponential serve as densities because their inverses are known exactly.
 */
#include "game/hypercasual/Statistics/Distribution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "EngineLogCapture.h"
#include "engine/core/ProgrammingError.h"
#include "game/hypercasual/Statistics/ExponentialFunction.h"
#include "game/hypercasual/Statistics/Function.h"
#include "game/hypercasual/Statistics/Rand64.h"
#include "game/hypercasual/Statistics/Statistics.h"

using namespace Vornik::Statistics;

namespace {

class DistributionTest : public ::testing::Test {
protected:
    // Peak 1 at 0 and zero from -1 and 1 outwards, so the area is already 1 and the exact
    // cumulative curve needs no scaling.
    static std::shared_ptr<const IFunction> Triangle()
    {
        return std::make_shared<Function>([](double x) { return std::max(0.0, 1.0 - std::abs(x)); }, 0.0, false);
    }

    EngineLogCapture log;
};

} // namespace

TEST_F(DistributionTest, FindsTheLastEntryAtOrBelowTheValue)
{
    const std::vector<CdfEntry> table{{1.0, 0.1}, {2.0, 0.4}, {3.0, 0.4}, {4.0, 0.9}, {5.0, 1.0}};
    struct Case {
        double value;
        int expected;
    };
    // The result is the last index whose cumulative value is not above the one sought, or -1 below
    // the first entry. Of the two equal entries at 0.4 the later one, index 2, is returned.
    for (const Case& c : {Case{0.05, -1}, Case{0.1, 0}, Case{0.3, 0}, Case{0.4, 2}, Case{0.5, 2}, Case{0.95, 3},
                          Case{1.0, 4}, Case{2.0, 4}}) {
        EXPECT_EQ(c.expected, Distribution::FindFirstGreaterEqual(table, c.value)) << c.value;
    }
    const std::vector<CdfEntry> single{{1.0, 0.5}};
    EXPECT_EQ(-1, Distribution::FindFirstGreaterEqual(single, 0.4));
    EXPECT_EQ(0, Distribution::FindFirstGreaterEqual(single, 0.5));
    EXPECT_THROW(Distribution::FindFirstGreaterEqual({}, 0.5), engine::ProgrammingError);
}

TEST_F(DistributionTest, InverseFollowsTheNormalisedCumulativeTable)
{
    const Distribution triangle(Triangle(), 64, 0.01, 8, 16);
    // The range reaches past the triangle's corners at -1 and 1, so the table holds the whole
    // mass.
    EXPECT_NEAR(-1.27, triangle.RangeMin(), 1e-12);
    EXPECT_NEAR(1.27, triangle.RangeMax(), 1e-12);
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ(0u, log.messages[0].text.rfind("Distribution N=", 0)) << log.messages[0].text;
    EXPECT_NE(std::string::npos, log.messages[0].text.find(" [-1.27, 1.27] sum=")) << log.messages[0].text;

    // The cumulative distribution is (1 + x)^2 / 2 left of 0.
    for (const auto& [y, x] : {std::pair{0.125, -0.5}, std::pair{0.5, 0.0}, std::pair{0.875, 0.5}}) {
        // For example, 0.125 = (1 + x)^2 / 2 gives x = -0.5, and 0.875 is its mirror image.
        EXPECT_NEAR(x, triangle.InvFunc(y), 1e-4) << y;
    }
    EXPECT_EQ(triangle.RangeMin(), triangle.InvFunc(-0.1));
    // The curve is flat from 1 to 1.27, and the end of the range is returned, not the point where
    // the curve first reaches 1.
    EXPECT_EQ(triangle.RangeMax(), triangle.InvFunc(1.0));
    EXPECT_EQ(triangle.RangeMax(), triangle.InvFunc(1.5));
    EXPECT_EQ(1.0, triangle.Evaluate(0.0));
    EXPECT_EQ(0.0, triangle.NonZeroHintX());
    EXPECT_FALSE(triangle.DomainPositive());
}

TEST_F(DistributionTest, ValuesBelowTheFirstLeafMapToRangeMin)
{
    const Distribution exponential(std::make_shared<ExponentialFunction>(1.0), 64, 0.01, 6, 12);
    // A density with a positive domain is tabulated from 0.01 and not from 0, so even the smallest
    // probability maps there.
    EXPECT_EQ(0.01, exponential.RangeMin());
    EXPECT_EQ(0.01, exponential.InvFunc(1e-9));
    // The median of the density cut to [0.01, 5.11], renormalised.
    const double mass = std::exp(-0.01) - std::exp(-5.11);
    EXPECT_NEAR(-std::log(std::exp(-0.01) - 0.5 * mass), exponential.InvFunc(0.5), 1e-3);
}

TEST_F(DistributionTest, InverseTransformSamplesHaveTheDensitysMoments)
{
    const Distribution triangle(Triangle(), 64, 0.001, 4, 16);
    Rand64 random(7);
    double average = 0.0;
    double variance = 0.0;
    Statistics::SampleProbabilityDensityAmounts(average, variance, triangle, random, 100000);
    EXPECT_NEAR(0.0, average, 0.006);
    // The triangle's exact variance is 1/6.
    EXPECT_NEAR(1.0 / 6.0, variance, 0.005);
}

TEST_F(DistributionTest, NeedsAFunction)
{
    EXPECT_THROW(Distribution(nullptr, 64, 0.01, 4, 16), engine::ProgrammingError);
}
