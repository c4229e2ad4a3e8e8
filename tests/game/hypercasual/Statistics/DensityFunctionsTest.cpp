/*
 * Checks the probability densities and their sampling counterparts against closed formulas: values
 * at chosen points, hints and domains, parameters fitted to histograms, and the moments of large
 * samples. The fixture's log capture is alive for the whole test, so constructor messages stay off
 * the console and can be compared in the order in which the objects were made. The tables of cases
 * refer to function objects held as locals, which must be declared before the table and outlive
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "EngineLogCapture.h"
#include "game/hypercasual/Statistics/ExponentialDistribution.h"
#include "game/hypercasual/Statistics/Function.h"
#include "game/hypercasual/Statistics/Function2.h"
#include "game/hypercasual/Statistics/Histogram.h"
#include "game/hypercasual/Statistics/LogNormalDistribution.h"
#include "game/hypercasual/Statistics/NormalDistribution.h"
#include "game/hypercasual/Statistics/Rand64.h"
#include "game/hypercasual/Statistics/Statistics.h"
#include "game/hypercasual/Statistics/UniformFunction.h"

using namespace Vornik::Statistics;
using engine::LogType;

namespace {

// Silences and records what the constructors log.
class DensityFunctions : public ::testing::Test {
protected:
    EngineLogCapture log;
};

// Entries are bin centres with counts, so {6.0, 3} stands for three values at 6.
Histogram MakeHistogram(const std::vector<HistogramEntry>& entries)
{
    Histogram histogram;
    for (const HistogramEntry& entry : entries) {
        histogram.Add(entry.binCenter, entry.count);
    }
    return histogram;
}

// The constructor takes the average and variance of the variable itself, which for 1 and 1 would
// not give mu 0 and sigma 1. Both fields are therefore overwritten, and Evaluate works with the
// new values.
LogNormalFunction StandardLogNormal()
{
    LogNormalFunction density(1.0, 1.0);
    density.mu = 0.0;
    density.sigma = 1.0;
    return density;
}

} // namespace

TEST_F(DensityFunctions, DensitiesAtKnownPoints)
{
    // The standard normal density at 0 and at one sigma from the mean; the normal and log-normal
    // expectations are built from these two.
    const double phi0 = 1.0 / std::sqrt(2.0 * std::numbers::pi);
    const double phi1 = phi0 * std::exp(-0.5);
    struct Case {
        std::function<double(double)> density;
        double x;
        double expected;
    };
    const ExponentialFunction exponential(2.0);
    const NormalFunction standardNormal(0.0, 1.0);
    // The second argument is the variance, so sigma is 2. The point 3 is then one sigma above the
    // mean, and its density is phi1 / 2.
    const NormalFunction normal(1.0, 4.0);
    const LogNormalFunction logNormal = StandardLogNormal();
    // Centre and half-width: the range is 2 to 8 and the density 1/6. Both ends are outside it,
    // which is why 2.0 and 8.0 give 0 and 2.000001 does not.
    const UniformFunction uniform(5.0, 3.0);
    // The lambda keeps a reference to the function and makes no copy, so it must not outlive the
    // object.
    const auto of = [](const IFunction& f) { return [&f](double x) { return f.Evaluate(x); }; };
    const Case cases[] = {
        {of(exponential), 0.0, 0.5},
        {of(exponential), 2.0, 0.5 * std::exp(-1.0)},
        {of(standardNormal), 0.0, phi0},
        {of(standardNormal), -1.0, phi1},
        {of(normal), 3.0, phi1 / 2.0},
        {of(logNormal), 1.0, phi0},
        {of(logNormal), std::numbers::e, phi1 / std::numbers::e},
        {of(uniform), 5.0, 1.0 / 6.0},
        {of(uniform), 2.0, 0.0},
        {of(uniform), 8.0, 0.0},
        {of(uniform), 2.000001, 1.0 / 6.0},
        {of(uniform), 8.5, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.expected, c.density(c.x), 1e-15) << "x " << c.x;
    }
}

TEST_F(DensityFunctions, HintsAndDomains)
{
    struct Case {
        const IFunction& density;
        double hint;
        bool positive;
    };
    const ExponentialFunction exponential(2.0);
    const NormalFunction normal(1.5, 4.0);
    const LogNormalFunction logNormal(3.0, 2.0);
    const UniformFunction uniform(5.0, 3.0);
    const Function function([](double x) { return x; }, 7.0, true);
    // The hint is the mean or the centre, except for the exponential, where it is 0. The uniform
    // density does not claim a positive domain even though this one covers only 2 to 8. Function
    // returns the hint and flag it was given.
    const Case cases[] = {{exponential, 0.0, true}, {normal, 1.5, false}, {logNormal, 3.0, true},
                          {uniform, 5.0, false}, {function, 7.0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.hint, c.density.NonZeroHintX());
        EXPECT_EQ(c.positive, c.density.DomainPositive());
    }
}

TEST_F(DensityFunctions, LogNormalParametersGiveTheRequestedMoments)
{
    for (const auto& [average, variance] : {std::pair{2.0, 1.0}, std::pair{0.5, 3.0}, std::pair{10.0, 0.01}}) {
        double mu = 0.0;
        double sigma = 0.0;
        LogNormalFunction::CalcParameters(mu, sigma, average, variance);
        // Puts the parameters back into the log-normal formulas for mean and variance. For average
        // 2 and variance 1, sigma squared is ln(1 + 1/4). The tolerances scale with the expected
        // values because these range from 0.01 to 10.
        const double s2 = sigma * sigma;
        EXPECT_NEAR(average, std::exp(mu + s2 / 2.0), 1e-12 * average);
        EXPECT_NEAR(variance, (std::exp(s2) - 1.0) * std::exp(2.0 * mu + s2), 1e-12 * variance);
    }
}

TEST_F(DensityFunctions, HistogramFitsTakeTheHistogramsMoments)
{
    const Histogram histogram = MakeHistogram({{1.0, 1}, {3.0, 1}});
    EXPECT_EQ(2.0, ExponentialFunction(histogram).average);

    const NormalFunction normal(histogram);
    EXPECT_EQ(2.0, normal.mu);
    // The squared deviations of 1 and 1 are divided by the count of 2, giving 1; dividing by count
    // minus one would give a variance of 2.
    EXPECT_EQ(1.0, normal.sigma);

    const UniformFunction uniform(MakeHistogram({{6.0, 3}, {2.0, 1}}));
    EXPECT_EQ(2.0, uniform.min);
    EXPECT_EQ(6.0, uniform.max);
    // The hint is the middle of the range. The counts do not pull it towards 6, as they would the
    // mean, which is 5.
    EXPECT_EQ(4.0, uniform.NonZeroHintX());

    // The fit works on logarithms: ln 1 = 0 and ln e^2 = 2 have mean 1 and deviation 1. The hint
    // is exp(mu) = e here, not the average as with the moment constructor.
    const LogNormalFunction logNormal(MakeHistogram({{1.0, 1}, {std::exp(2.0), 1}}));
    EXPECT_NEAR(1.0, logNormal.mu, 1e-15);
    EXPECT_NEAR(1.0, logNormal.sigma, 1e-15);
    EXPECT_NEAR(std::numbers::e, logNormal.NonZeroHintX(), 1e-14);

    const std::vector<EngineLogCapture::Message> expected{{LogType::Log, "NormalDistribution: 2 1"},
                                                          {LogType::Log, "UD: 2 6"}};
    // Four fits leave three messages, since the exponential one logs nothing.
    ASSERT_EQ(3u, log.messages.size());
    EXPECT_EQ(expected[0], log.messages[0]);
    EXPECT_EQ(expected[1], log.messages[1]);
    EXPECT_EQ(LogType::Warning, log.messages[2].type);
    EXPECT_EQ(0u, log.messages[2].text.rfind("LogNormalFunction average: ", 0)) << log.messages[2].text;
}

TEST_F(DensityFunctions, MomentConstructorsLogTheirParameters)
{
    const LogNormalFunction logNormal(MakeHistogram({{1.0, 2}}));
    const UniformFunction uniform(5.0, 3.0);
    const NormalDistribution normal(-1.0, 0.25);
    EXPECT_EQ(-1.0, normal.mu);
    // The constructor takes the variance 0.25 and stores its root. The message below shows the
    // variance, not sigma.
    EXPECT_EQ(0.5, normal.sigma);
    const std::vector<EngineLogCapture::Message> expected{
        {LogType::Warning, "LogNormalFunction average: 0 E(X)=1 variance: 0 non0HintX:1"},
        {LogType::Log, "UD: 2 8"},
        {LogType::Log, "NormalDistribution: -1 0.25"}};
    EXPECT_EQ(expected, log.messages);
}

TEST_F(DensityFunctions, SamplesHaveTheDensitysMoments)
{
    struct Case {
        const IDistribution& distribution;
        double average;
        double variance;
        double lowest;
    };
    const NormalDistribution normal(2.0, 9.0);
    const ExponentialDistribution exponential(3.0);
    const LogNormalDistribution logNormal(2.0, 1.0);
    // An exponential's variance is the square of its average, hence 9 for 3. The bound of -1e9 for
    // the normal stands for no lower limit; the other two cannot go below 0.
    const Case cases[] = {{normal, 2.0, 9.0, -1e9}, {exponential, 3.0, 9.0, 0.0}, {logNormal, 2.0, 1.0, 0.0}};
    for (const Case& c : cases) {
        Rand64 random(42);
        double xMin = 0.0;
        double xMax = 0.0;
        double average = 0.0;
        double variance = 0.0;
        Statistics::SampleProbabilityDensityAmounts(xMin, xMax, average, variance, c.distribution, random, 200000);
        // For a deviation of 3 the mean of 200000 samples has a standard error of about 0.007, so
        // 0.03 leaves over four of them. The seed is fixed, so the result repeats.
        EXPECT_NEAR(c.average, average, 0.03) << c.average;
        EXPECT_NEAR(c.variance, variance, 0.05 * c.variance) << c.average;
        EXPECT_GE(xMin, c.lowest);
        EXPECT_LT(xMin, xMax);

        // A second generator with the same seed must give the identical average, so both routines
        // have to draw and add the samples in the same way.
        Rand64 again(42);
        EXPECT_EQ(average, Statistics::CalcSampledAverage(c.distribution, again, 200000));
    }
}

TEST_F(DensityFunctions, TwoVariableFunctionDifferentiatesForward)
{
    Function2 function([](double x0, double x1) { return x0 * x0 + 3.0 * x1; });
    EXPECT_EQ(19.0, function.Evaluate(2.0, 5.0));
    double dx0 = 0.0;
    double dx1 = 0.0;
    // The step of 0.5 is large enough to show the forward difference: (2.5^2 - 2^2) / 0.5 = 4.5,
    // where the true derivative is 4. The second variable is linear, so it gives 3 for any step.
    function.PartialDifferentiate(dx0, dx1, 2.0, 5.0, 0.5);
    EXPECT_DOUBLE_EQ(4.5, dx0);
    EXPECT_DOUBLE_EQ(3.0, dx1);
}
