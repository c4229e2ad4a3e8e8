/*
 * Checks the density c e^(-(a x)^b) for x >= 0: its scaling to unit mass, its logarithmic
 * derivatives, and the ways of finding a and b. A fit can start from a mean and variance or from a
 * histogram. Each has an objective function that builds a density for a trial pair, scores it and
 * keeps it as the last one. Expected values come from closed formulas with the gamma function, or
 * from data sampled out of a density with known parameters.
 */
#include "game/hypercasual/Statistics/ModifiedExponentialFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "EngineLogCapture.h"
#include "FakeLocalTicks.h"
#include "game/hypercasual/Statistics/Distribution.h"
#include "game/hypercasual/Statistics/Histogram.h"
#include "game/hypercasual/Statistics/Rand64.h"
#include "game/hypercasual/Statistics/Statistics.h"

using namespace Vornik::Statistics;

namespace {

// These four settings go together, in this order, to everything here that integrates: the step
// budget of the domain search, its cut-off, and the least and greatest depth of the interval tree.
constexpr int DomainIterations = 64;
constexpr double Epsilon = 1e-5;
constexpr int MinDepth = 3;
constexpr int MaxDepth = 14;

class ModifiedExponentialFunctionTest : public ::testing::Test {
protected:
    static ModifiedExponentialFunction Normalised(double a, double b)
    {
        return ModifiedExponentialFunction(a, b, DomainIterations, Epsilon, MinDepth, MaxDepth);
    }

    FakeLocalTicks clock{1, 1};
    EngineLogCapture log;
};

// The mean and variance of c e^(-(a x)^b).
std::pair<double, double> Moments(double a, double b)
{
    // The integral of x^n e^(-(a x)^b) is Gamma((n+1)/b) / (b a^(n+1)), and dividing by the case n
    // = 0 removes b and c. For a = 0.5 and b = 2 the mean is about 1.128 and the mean square is 2,
    // so the variance is about 0.727.
    const double g1 = std::tgamma(1.0 / b);
    const double mean = std::tgamma(2.0 / b) / (a * g1);
    const double square = std::tgamma(3.0 / b) / (a * a * g1);
    return {mean, square - mean * mean};
}

} // namespace

TEST_F(ModifiedExponentialFunctionTest, NormalisesToUnitMass)
{
    for (const auto& [a, b] : {std::pair{1.0, 1.0}, std::pair{2.0, 1.5}, std::pair{0.5, 2.0}, std::pair{3.0, 0.7}}) {
        const ModifiedExponentialFunction density = Normalised(a, b);
        // Unit mass requires c = a / Gamma(1 + 1/b); for a = b = 1 that is 1, the plain
        // exponential.
        EXPECT_NEAR(a / std::tgamma(1.0 + 1.0 / b), density.c, 1e-3 * density.c) << a << " " << b;
        EXPECT_NEAR(density.c * std::exp(-std::pow(a * 0.3, b)), density.Evaluate(0.3), 1e-15);
        EXPECT_EQ(0.0, density.NonZeroHintX());
        EXPECT_TRUE(density.DomainPositive());
    }
}

TEST_F(ModifiedExponentialFunctionTest, LogPartAndItsDerivatives)
{
    ModifiedExponentialFunction density = Normalised(2.0, 1.5);
    struct Case {
        double x;
        double logPart;
        double derivativeA;
        double derivativeB;
    };
    const double root2 = std::sqrt(2.0);
    // The logarithmic part is -(a x)^b without c. Its derivatives are -b x (a x)^(b-1) by a and
    // -(a x)^b ln(a x) by b. At x = 0.5 the product a x is 1, so the logarithm and with it the
    // second derivative vanish.
    const Case cases[] = {{0.5, -1.0, -0.75, 0.0}, {1.0, -2.0 * root2, -1.5 * root2, -2.0 * root2 * std::log(2.0)}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.logPart, density.EvaluateLogVariablePart(c.x)) << c.x;
        EXPECT_DOUBLE_EQ(c.derivativeA, density.EvaluateLogPartialDerivativeA(c.x)) << c.x;
        EXPECT_NEAR(c.derivativeB, density.EvaluateLogPartialDerivativeB(c.x), 1e-15) << c.x;
    }
}

TEST_F(ModifiedExponentialFunctionTest, FitObjectivesRefuseParametersOfZeroOrLess)
{
    Histogram histogram;
    histogram.Add(1.0, 3);
    ModifiedExponentialFunction::LikelihoodFunc likelihood(histogram, DomainIterations, Epsilon, MinDepth, MaxDepth);
    ModifiedExponentialFunction::ErrorFunc error(1.0, 1.0, DomainIterations, Epsilon, MinDepth, MaxDepth);
    for (const auto& [a, b] : {std::pair{0.0, 1.0}, std::pair{-1.0, 1.0}, std::pair{1.0, 0.0}, std::pair{1.0, -0.5}}) {
        // The largest double makes a minimiser turn back from such a pair instead of failing. No
        // density is built for it, so LastFunc stays empty.
        EXPECT_EQ(std::numeric_limits<double>::max(), likelihood.Evaluate(a, b)) << a << " " << b;
        EXPECT_EQ(std::numeric_limits<double>::max(), error.Evaluate(a, b)) << a << " " << b;
    }
    EXPECT_FALSE(likelihood.LastFunc().has_value());
    EXPECT_FALSE(error.LastFunc().has_value());
}

TEST_F(ModifiedExponentialFunctionTest, LikelihoodIsTheNegativeLogLikelihoodOfTheCounts)
{
    Histogram histogram;
    histogram.Add(0.5, 3);
    histogram.Add(2.0, 1);
    ModifiedExponentialFunction::LikelihoodFunc likelihood(histogram, DomainIterations, Epsilon, MinDepth, MaxDepth);
    const double value = likelihood.Evaluate(2.0, 1.5);
    ASSERT_TRUE(likelihood.LastFunc().has_value());
    const ModifiedExponentialFunction& density = *likelihood.LastFunc();
    EXPECT_EQ(2.0, density.a);
    EXPECT_EQ(1.5, density.b);
    // Each bin adds its count times the logarithm of the density at its centre. The sign is turned
    // so that the best fit is the lowest value.
    EXPECT_DOUBLE_EQ(-(3.0 * std::log(density.Evaluate(0.5)) + std::log(density.Evaluate(2.0))), value);

    ModifiedExponentialFunction::ErrorFunc error(1.0, 1.0, DomainIterations, Epsilon, MinDepth, MaxDepth);
    // Mean 1 and variance 1 are those of e^-x, which is the case a = b = 1, so the error there is
    // zero apart from the integration.
    EXPECT_NEAR(0.0, error.Evaluate(1.0, 1.0), 1e-8);
    EXPECT_EQ(1.0, error.LastFunc()->a);
}

TEST_F(ModifiedExponentialFunctionTest, MomentFitRecoversTheParameters)
{
    const auto [average, variance] = Moments(0.5, 2.0);
    const ModifiedExponentialFunction fitted(average, variance, DomainIterations, Epsilon, MinDepth, MaxDepth, 100,
                                             20, 1.0);
    EXPECT_NEAR(0.5, fitted.a, 0.002);
    EXPECT_NEAR(2.0, fitted.b, 0.005);
    // The fitted c must belong to the final a and b, not to an earlier trial pair.
    EXPECT_NEAR(Normalised(fitted.a, fitted.b).c, fitted.c, 1e-12);
}

TEST_F(ModifiedExponentialFunctionTest, LikelihoodFitRecoversTheParametersOfSampledData)
{
    // The minimum depth of 10 gives the sampling table at least 1024 entries, finer than the bins
    // used below.
    const Distribution source(std::make_shared<ModifiedExponentialFunction>(Normalised(1.0, 2.0)), DomainIterations,
                              Epsilon, 10, 16);
    Rand64 random(20240601);
    constexpr double BinWidth = 0.05;
    std::vector<int> counts(200, 0);
    for (int i = 0; i < 20000; ++i) {
        // The index is not checked. The 200 bins reach up to 10, while the density, proportional
        // to e^(-x^2), drops below the cut-off near 3.4, so the sampled range ends well before the
        // last bin.
        ++counts[static_cast<std::size_t>(source.Sample(random) / BinWidth)];
    }
    Histogram histogram;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Samples are represented by the middle of their bin, 0.025 for the first. Bins with a
        // count of zero are ignored by the histogram.
        histogram.Add((static_cast<double>(i) + 0.5) * BinWidth, counts[i]);
    }
    const ModifiedExponentialFunction fitted(histogram, DomainIterations, Epsilon, MinDepth, MaxDepth, 100, 20, 1e-4,
                                             0.1, 0.05);
    EXPECT_NEAR(1.0, fitted.a, 0.02);
    EXPECT_NEAR(2.0, fitted.b, 0.04);
    const std::vector<std::string> messages = log.TextsOfType(engine::LogType::Log);
    EXPECT_EQ(0u, messages.back().rfind("mExF: ", 0)) << messages.back();
}

TEST_F(ModifiedExponentialFunctionTest, PlotErrorScansAGridAroundTheStart)
{
    double minError = 0.0;
    double bestA = 0.0;
    double bestB = 0.0;
    // The old entry must be gone afterwards, which the size check shows.
    std::vector<double> errors{42.0};
    const auto single = ModifiedExponentialFunction::PlotError(minError, bestA, bestB, errors, 2.0, 4.0,
                                                               DomainIterations, Epsilon, MinDepth, MaxDepth, 1, 0.1,
                                                               0.1);
    ASSERT_EQ(1u, errors.size());
    // The scan is centred on the exponential with the given mean, a = 1 / 2 and b = 1. A grid of
    // one point tries just that centre.
    EXPECT_EQ(0.5, bestA);
    EXPECT_EQ(1.0, bestB);
    EXPECT_EQ(errors[0], minError);
    ASSERT_TRUE(single.has_value());
    EXPECT_EQ(0.5, single->a);
    EXPECT_EQ(1.0, single->b);

    // An exponential with mean 1: the centre of the grid is the exact fit.
    const auto grid = ModifiedExponentialFunction::PlotError(minError, bestA, bestB, errors, 1.0, 1.0,
                                                             DomainIterations, Epsilon, MinDepth, MaxDepth, 3, 0.25,
                                                             0.25);
    ASSERT_EQ(9u, errors.size());
    EXPECT_EQ(1.0, bestA);
    EXPECT_EQ(1.0, bestB);
    // Nine errors come from the 3 by 3 grid, and index 4 is its middle.
    EXPECT_EQ(errors[4], minError);
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(1.0, grid->a);
}
