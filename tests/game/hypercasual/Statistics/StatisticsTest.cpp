/*
 * Checks the numerical helpers for densities: estimating where a density matters, integrating its
 * mass and moments there, and computing the same amounts from evenly spaced points or from
 * samples. The domain estimate comes first in the integrals without a given range, so its walk,
 * its limits and its failure on NaN are checked separately. Densities with known moments then test
 * the whole path. The last test compares the text files that the dump helpers write.
 */
#include "game/hypercasual/Statistics/Statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineLogCapture.h"
#include "engine/core/ProgrammingError.h"
#include "engine/platform/Files.h"
#include "engine/platform/TemporaryDirectory.h"
#include "game/hypercasual/Statistics/ExponentialFunction.h"
#include "game/hypercasual/Statistics/Function.h"
#include "game/hypercasual/Statistics/LogNormalFunction.h"
#include "game/hypercasual/Statistics/NormalFunction.h"

using Vornik::Statistics::ExponentialFunction;
using Vornik::Statistics::Function;
using Vornik::Statistics::IFunction;
using Vornik::Statistics::LogNormalFunction;
using Vornik::Statistics::NormalFunction;
using Vornik::Statistics::Statistics;

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

} // namespace

TEST(Statistics, DomainOfAPositiveDensityClampsAtEpsilonAndWalksOutByDoublingSteps)
{
    double minX = 0.0;
    double maxX = 0.0;
    Statistics::EstimateDistributionDomain(minX, maxX, ExponentialFunction(1.0), 20, 0.01);
    // A positive density has no values below zero, so the lower end is set to epsilon rather than
    // found by walking.
    EXPECT_EQ(0.01, minX);
    // 0.01 * (2^9 - 1): the first point of the walk where e^-x < 0.01.
    EXPECT_NEAR(5.11, maxX, 1e-12);

    EngineLogCapture log;
    Statistics::EstimateDistributionDomain(minX, maxX, NormalFunction(0.0, 1.0), 20, 0.01);
    // This density is defined on both sides, so the same walk also runs downwards. At 2.55 the
    // value is still about 0.015, above 0.01, and the next point is 5.11.
    EXPECT_NEAR(-5.11, minX, 1e-12);
    EXPECT_NEAR(5.11, maxX, 1e-12);
}

TEST(Statistics, DomainWalkKeepsThePreviousValueOverInfinitiesAndStopsAtItsBudget)
{
    const Function spiky([](double x) { return x >= -2.0 ? 1.0 : (x > -5.0 ? Infinity : 0.0); }, 0.0, false);
    double minX = 0.0;
    double maxX = 0.0;
    Statistics::EstimateDistributionDomain(minX, maxX, spiky, 4, 1.0);
    // The steps double from 1, so the walk visits -1, -3 and -7. At -3 the value is infinite and
    // the earlier 1.0 stands in for it; at -7 the value 0 is below epsilon and ends the walk.
    EXPECT_EQ(-7.0, minX);
    // Upwards the value stays at 1.0, which is not below epsilon, so the budget of 4 steps ends
    // the walk at 1 + 2 + 4 + 8 = 15.
    EXPECT_EQ(15.0, maxX);

    const Function infinite([](double) { return Infinity; }, 0.0, false);
    Statistics::EstimateDistributionDomain(minX, maxX, infinite, 4, 1.0);
    // With no finite value seen before, the walk ends after its first step on either side.
    EXPECT_EQ(-1.0, minX);
    EXPECT_EQ(1.0, maxX);
}

TEST(Statistics, DomainWalkRaisesOnNaN)
{
    const Function broken([](double) { return std::numeric_limits<double>::quiet_NaN(); }, 1.0, false);
    double minX = 0.0;
    double maxX = 0.0;
    try {
        Statistics::EstimateDistributionDomain(minX, maxX, broken, 4, 0.5);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        // The walk starts at the hint 1 and goes down first, by 0.5, so the message names that
        // point.
        EXPECT_STREQ("func.Evaluate(0.5) is NaN", error.what());
    }
}

TEST(Statistics, IntegratedMomentsOfKnownDensities)
{
    EngineLogCapture log;
    struct Case {
        // A reference, so the densities must be named objects that outlive the table.
        const IFunction& density;
        double average;
        double variance;
    };
    const NormalFunction normal(2.0, 9.0);
    const ExponentialFunction exponential(3.0);
    // The arguments are the mean and variance of the variable itself, not of its logarithm, as the
    // expected values 2 and 1 show.
    const LogNormalFunction logNormal(2.0, 1.0);
    const Case cases[] = {{normal, 2.0, 9.0}, {exponential, 3.0, 9.0}, {logNormal, 2.0, 1.0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(1.0, Statistics::IntegrateDistribution(c.density, 64, 1e-7, 4, 20), 1e-4) << c.average;
        double average = 0.0;
        const double variance = Statistics::CalcDistributionVariance(average, c.density, 64, 1e-7, 4, 20);
        EXPECT_NEAR(c.average, average, 1e-3) << c.average;
        EXPECT_NEAR(c.variance, variance, 1e-2) << c.average;
        EXPECT_NEAR(c.average, Statistics::CalcDistributionAverage(c.density, 64, 1e-7, 4, 20), 1e-3);
        // The mean square is the variance plus the squared mean, for example 9 + 4 = 13 for the
        // normal density.
        EXPECT_NEAR(c.variance + c.average * c.average,
                    Statistics::CalcDistributionSqAverage(c.density, 64, 1e-7, 4, 20), 1e-2);
    }
}

TEST(Statistics, RangedMomentsIntegrateOverTheGivenRange)
{
    const Function flat([](double) { return 1.0; }, 0.0, false);
    // The result is the plain integral of x f(x), (9 - 1) / 2 = 4. It is not divided by the mass
    // of 2, so a true mean needs a density of unit mass.
    EXPECT_NEAR(4.0, Statistics::CalcDistributionAverage(flat, 1.0, 3.0, 1e-9, 2, 10), 1e-12);
    EXPECT_NEAR(26.0 / 3.0, Statistics::CalcDistributionSqAverage(flat, 1.0, 3.0, 1e-9, 2, 10), 1e-12);
}

TEST(Statistics, GammaFunctionMatchesKnownValues)
{
    struct Case {
        double x;
        double expected;
    };
    // Whole numbers give factorials, as 4! = 24 at 5. The halves follow from Gamma(x + 1) = x
    // Gamma(x), starting at the square root of pi.
    const Case cases[] = {{0.5, std::sqrt(std::numbers::pi)}, {1.0, 1.0}, {1.5, 0.5 * std::sqrt(std::numbers::pi)},
                          {2.0, 1.0}, {2.5, 1.329340388179137}, {5.0, 24.0}, {7.5, 1871.2543057977883}};
    for (const Case& c : cases) {
        EXPECT_NEAR(c.expected, Statistics::GammaFunction(c.x, 64, 1e-8, 4, 20), 1e-4 * c.expected) << c.x;
    }
}

TEST(Statistics, TrapezoidAmountsOfATriangleAreExactOnItsKinks)
{
    const Function triangle([](double x) { return std::max(0.0, 1.0 - std::abs(x)); }, 0.0, false);
    double area = 0.0;
    double average = 0.0;
    double variance = 0.0;
    // Five points over -1..1 lie 0.5 apart and hit the corners at -1, 0 and 1, so the area has no
    // error.
    Statistics::CalcProbabilityDensityAmounts(area, average, variance, triangle, -1.0, 1.0, 5);
    EXPECT_DOUBLE_EQ(1.0, area);
    EXPECT_DOUBLE_EQ(0.0, average);
    // This is the trapezoid sum 0.5 * (0.25 * 0.5 + 0.25 * 0.5), not the true variance of 1/6;
    // five points are too few for the curved integrand.
    EXPECT_DOUBLE_EQ(0.125, variance);

    EngineLogCapture log;
    // The range covers ten standard deviations of 2 on either side of the mean 1, and 4001 points
    // make steps of 0.01.
    Statistics::CalcProbabilityDensityAmounts(area, average, variance, NormalFunction(1.0, 4.0), -19.0, 21.0, 4001);
    EXPECT_NEAR(1.0, area, 1e-9);
    EXPECT_NEAR(1.0, average, 1e-9);
    EXPECT_NEAR(4.0, variance, 1e-4);
}

TEST(Statistics, SampleAmountsOfAFloatRange)
{
    const std::vector<float> samples{7.0f, 1.0f, 2.0f, 3.0f, 4.0f, 9.0f};
    struct Case {
        int offset;
        int count;
        float average;
        float variance;
    };
    // The range 1..4 holds 1, 2, 3 and 4, with mean 2.5 and squared deviations adding up to 5, so
    // the variance is 5 / 4: the divisor is the count, not one less. A single sample gives 0.
    for (const Case& c : {Case{2, 1, 2.0f, 0.0f}, Case{1, 4, 2.5f, 1.25f}, Case{0, 6, 26.0f / 6.0f, 284.0f / 36.0f}}) {
        float average = -1.0f;
        float variance = -1.0f;
        Statistics::SampleProbabilityDensityAmounts(average, variance, samples, c.offset, c.count);
        EXPECT_FLOAT_EQ(c.average, average) << c.offset;
        EXPECT_FLOAT_EQ(c.variance, variance) << c.offset;
    }
    float average = 0.0f;
    float variance = 0.0f;
    // The first range ends at 3 + 4 = 7, past the six samples; the others have a negative offset
    // and a negative count.
    for (const auto& [offset, count] : {std::pair{3, 4}, std::pair{-1, 2}, std::pair{0, -1}}) {
        EXPECT_THROW(Statistics::SampleProbabilityDensityAmounts(average, variance, samples, offset, count),
                     engine::ProgrammingError);
    }
}

TEST(Statistics, DumpsWriteOneLinePerPoint)
{
    TemporaryDirectory directory;
    const Function identity([](double x) { return x; }, 0.0, false);
    const Function square([](double x) { return (1.0 - x) * (1.0 - x); }, 0.0, false);
    const Function twice([](double x) { return 2.0 * x; }, 0.0, true);

    const std::string functions = (directory.Path() / "functions.csv").string();
    Statistics::DumpFunctions(identity, square, 0.0, 1.0, 3, functions);
    // Three points include both ends of the range, so they are 0.5 apart. A line holds x and then
    // the two values.
    EXPECT_EQ("0, 0, 1\n0.5, 0.5, 0.25\n1, 1, 0\n", engine::Files::ReadAllText(functions).contents);

    const std::string positive = (directory.Path() / "positive.csv").string();
    Statistics::DumpPositiveDistributionsToCsv({&identity, &twice}, 3, 0.5, positive, 0.25);
    // Here the points are given by a step of 0.5 and a first x of 0.25, with one column per
    // function in list order.
    EXPECT_EQ("0.25, 0.25, 0.5\n0.75, 0.75, 1.5\n1.25, 1.25, 2.5\n", engine::Files::ReadAllText(positive).contents);

    // The parent folder does not exist, so the file cannot be opened and the dump throws instead
    // of losing its output silently.
    const std::string unwritable = (directory.Path() / "missing" / "a.csv").string();
    EXPECT_THROW(Statistics::DumpFunctions(identity, square, 0.0, 1.0, 3, unwritable), std::runtime_error);
}
