/*
 * Computes domains, areas, moments and text dumps of one-variable densities by adaptive
 * integration, by trapezoid sums or by drawing samples. The integrating forms walk outward from
 * the function's hint to get a finite interval, then pass the function, weighted by x or x^2 for
 * the moments, to Integration::IntegrateAdaptive. Those moments are not divided by the area, so
 * they are true averages only for a normalised density, whereas CalcProbabilityDensityAmounts
 * divides by the area it has summed. Nothing is kept between calls except the state of the
 * caller's Rand64, which sampling advances.
 */
#include "game/hypercasual/Statistics/Statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/ProgrammingError.h"
#include "engine/platform/Files.h"
#include "game/hypercasual/Statistics/Function.h"
#include "game/hypercasual/Statistics/IDistribution.h"
#include "game/hypercasual/Statistics/Integration.h"
#include "game/hypercasual/Statistics/NumberText.h"
#include "game/hypercasual/Statistics/Rand64.h"

namespace Vornik::Statistics {

namespace {

// The last point of the walk from the hint in direction (+1 or -1).
double WalkToNegligible(const IFunction& func, double direction, int maxIteration, double epsilon)
{
    // Only the leftward walk can run into zero, so only that walk is clamped for a function
    // defined on positive x.
    const bool clampAtEpsilon = direction < 0.0 && func.DomainPositive();
    double x = func.NonZeroHintX();
    double step = epsilon;
    double previousY = 0.0;
    for (int i = 0; i < maxIteration; ++i) {
        // The step is taken before the first evaluation, so the hint itself is not tested.
        x += direction * step;
        if (clampAtEpsilon && x < epsilon) {
            return epsilon;
        }
        double y = func.Evaluate(x);
        if (std::isnan(y)) {
            throw std::invalid_argument("func.Evaluate(" + NumberText::Of(x) + ") is NaN");
        }
        // At the first point previousY is still 0, so an infinite value there counts as negligible
        // and ends the walk one step from the hint.
        if (std::isinf(y)) {
            y = previousY;
        }
        if (std::abs(y) < epsilon) {
            break;
        }
        previousY = y;
        // Doubling lets a small epsilon reach far: 20 steps starting at 0.001 cover about 1049.
        step *= 2.0;
    }
    // Running out of iterations is not an error: x is then the last point tried, where the
    // function may still be epsilon or more.
    return x;
}

// func times weight(x), keeping func's hints.
template <class Weight>
Function Weighted(const IFunction& func, Weight weight)
{
    // The lambda holds func by reference, so the returned Function must not outlive it. The weight
    // is copied.
    return Function([&func, weight](double x) { return weight(x) * func.Evaluate(x); }, func.NonZeroHintX(),
                    func.DomainPositive());
}

} // namespace

void Statistics::EstimateDistributionDomain(double& minX, double& maxX, const IFunction& func, int maxIteration,
                                            double epsilon)
{
    // If the function is already negligible beside its hint, both walks stop after one step and
    // the interval is only 2 epsilon wide, so the hint has to lie where the function is not small.
    minX = WalkToNegligible(func, -1.0, maxIteration, epsilon);
    maxX = WalkToNegligible(func, 1.0, maxIteration, epsilon);
}

double Statistics::IntegrateDistribution(const IFunction& func, int domainEstimateIteration, double epsilon,
                                         int minIntegrationIteration, int maxIntegrationIteration)
{
    return Integration::IntegrateAdaptive(func, domainEstimateIteration, epsilon, minIntegrationIteration,
                                          maxIntegrationIteration, nullptr);
}

double Statistics::CalcDistributionAverage(const IFunction& func, double xMin, double xMax, double epsilon,
                                           int minIntegrationIteration, int maxIntegrationIteration)
{
    // The result scales with the area under func: a density that integrates to 2 gives twice its
    // mean.
    const Function integrand = Weighted(func, [](double x) { return x; });
    return Integration::IntegrateAdaptive(integrand, xMin, xMax, minIntegrationIteration, maxIntegrationIteration,
                                          epsilon);
}

double Statistics::CalcDistributionAverage(const IFunction& func, int domainEstimateIteration, double epsilon,
                                           int minIntegrationIteration, int maxIntegrationIteration)
{
    double xMin = 0.0;
    double xMax = 0.0;
    // The interval ends where func itself falls below epsilon, not where x times func does.
    EstimateDistributionDomain(xMin, xMax, func, domainEstimateIteration, epsilon);
    return CalcDistributionAverage(func, xMin, xMax, epsilon, minIntegrationIteration, maxIntegrationIteration);
}

double Statistics::CalcDistributionSqAverage(const IFunction& func, double xMin, double xMax, double epsilon,
                                             int minIntegrationIteration, int maxIntegrationIteration)
{
    // This is the second moment about zero, not about the mean; CalcDistributionVariance makes the
    // correction.
    const Function integrand = Weighted(func, [](double x) { return x * x; });
    return Integration::IntegrateAdaptive(integrand, xMin, xMax, minIntegrationIteration, maxIntegrationIteration,
                                          epsilon);
}

double Statistics::CalcDistributionSqAverage(const IFunction& func, int domainEstimateIteration, double epsilon,
                                             int minIntegrationIteration, int maxIntegrationIteration)
{
    double xMin = 0.0;
    double xMax = 0.0;
    EstimateDistributionDomain(xMin, xMax, func, domainEstimateIteration, epsilon);
    return CalcDistributionSqAverage(func, xMin, xMax, epsilon, minIntegrationIteration, maxIntegrationIteration);
}

double Statistics::CalcDistributionVariance(double& avg, const IFunction& func, int domainEstimateIteration,
                                            double epsilon, int minIntegrationIteration, int maxIntegrationIteration)
{
    double xMin = 0.0;
    double xMax = 0.0;
    // One domain serves both integrals, so the two moments cover the same interval and the walk is
    // done once.
    EstimateDistributionDomain(xMin, xMax, func, domainEstimateIteration, epsilon);
    avg = CalcDistributionAverage(func, xMin, xMax, epsilon, minIntegrationIteration, maxIntegrationIteration);
    const double sqAverage =
        CalcDistributionSqAverage(func, xMin, xMax, epsilon, minIntegrationIteration, maxIntegrationIteration);
    // Variance is the mean square less the squared mean: a mean of 2 and a mean square of 5 give
    // 1. Integration errors in either moment carry into the difference.
    return sqAverage - avg * avg;
}

double Statistics::GammaFunction(double x, int domainEstimateIteration, double epsilon, int minIntegrationIteration,
                                 int maxIntegrationIteration)
{
    // For x below 1 the factor t^(x-1) grows without bound near 0, so the integral is taken one
    // higher and divided by x at the end. For x = 0.5 it integrates Gamma(1.5), about 0.886, and
    // returns about 1.772.
    const double shiftedX = x > 1.0 ? x : x + 1.0;
    // The hint is the integrand's peak: from 0 the domain walk would stop at once for x >= 2.
    const Function integrand([shiftedX](double t) { return std::pow(t, shiftedX - 1.0) * std::exp(-t); },
                             shiftedX - 1.0, true);
    const double integral = IntegrateDistribution(integrand, domainEstimateIteration, epsilon,
                                                  minIntegrationIteration, maxIntegrationIteration);
    return x > 1.0 ? integral : integral / x;
}

void Statistics::CalcProbabilityDensityAmounts(double& area, double& xAverage, double& xVariance,
                                               const IFunction& func, double xMin, double xMax,
                                               std::int64_t sampleCount)
{
    // There is one gap fewer than there are points, so 5 points on [0, 1] are 0.25 apart.
    // sampleCount must be at least 2.
    const double dx = (xMax - xMin) / static_cast<double>(sampleCount - 1);
    // Each point is computed from its index instead of by adding dx repeatedly, so rounding errors
    // do not build up along the interval.
    const auto at = [xMin, dx](std::int64_t i) { return xMin + static_cast<double>(i) * dx; };
    area = 0.0;
    double xSum = 0.0;
    for (std::int64_t i = 1; i < sampleCount; ++i) {
        const double xa = at(i - 1);
        const double xb = at(i);
        const double fa = func.Evaluate(xa);
        const double fb = func.Evaluate(xb);
        area += dx * (fa + fb) / 2.0;
        xSum += dx * (xa * fa + xb * fb) / 2.0;
    }
    // Dividing by the area means func need not be normalised, but an area of 0 leaves no usable
    // average or variance.
    xAverage = xSum / area;
    // The deviations need the finished average, so the variance takes a second pass that evaluates
    // func again at the same points.
    double varianceSum = 0.0;
    for (std::int64_t i = 1; i < sampleCount; ++i) {
        const double xa = at(i - 1);
        const double xb = at(i);
        const double da = xa - xAverage;
        const double db = xb - xAverage;
        varianceSum += dx * (func.Evaluate(xa) * da * da + func.Evaluate(xb) * db * db) / 2.0;
    }
    xVariance = varianceSum / area;
}

void Statistics::SampleProbabilityDensityAmounts(double& xMin, double& xMax, double& xAverage, double& xVariance,
                                                 const IDistribution& dist, Rand64& random,
                                                 std::int64_t sampleCount)
{
    // The limits start reversed so that the first finite sample replaces both. With a sampleCount
    // of 0 they stay that way, and the average and variance become NaN.
    xMin = std::numeric_limits<double>::max();
    xMax = -std::numeric_limits<double>::max();
    double sum = 0.0;
    double squares = 0.0;
    for (std::int64_t i = 0; i < sampleCount; ++i) {
        const double x = dist.Sample(random);
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        sum += x;
        squares += x * x;
    }
    const auto n = static_cast<double>(sampleCount);
    xAverage = sum / n;
    // The divisor is n, not n - 1, so this is the variance of the drawn set itself: samples 1 and
    // 3 give 10 / 2 - 4 = 1.
    xVariance = squares / n - xAverage * xAverage;
}

void Statistics::SampleProbabilityDensityAmounts(double& xAverage, double& xVariance, const IDistribution& dist,
                                                 Rand64& random, std::int64_t sampleCount)
{
    double xMin = 0.0;
    double xMax = 0.0;
    SampleProbabilityDensityAmounts(xMin, xMax, xAverage, xVariance, dist, random, sampleCount);
}

double Statistics::CalcSampledAverage(const IDistribution& dist, Rand64& random, std::int64_t sampleCount)
{
    double xAverage = 0.0;
    double xVariance = 0.0;
    SampleProbabilityDensityAmounts(xAverage, xVariance, dist, random, sampleCount);
    return xAverage;
}

void Statistics::SampleProbabilityDensityAmounts(float& xAverage, float& xVariance, std::span<const float> samples,
                                                 int offset, int count)
{
    // The signs are tested before the casts because a negative int turns into a huge unsigned
    // value: offset -1 with count 1 would wrap to a sum of 0 and pass the size test.
    if (offset < 0 || count < 0 ||
        static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > samples.size()) {
        throw engine::ProgrammingError("SampleProbabilityDensityAmounts: range outside the samples");
    }
    double sum = 0.0;
    double squares = 0.0;
    for (const float sample : samples.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count))) {
        sum += sample;
        // Widening one factor first makes the product a double, which holds the square of a float
        // exactly.
        squares += static_cast<double>(sample) * sample;
    }
    // A count of 0 passes the range check and gives 0 / 0, so both results are NaN.
    const double average = sum / count;
    xAverage = static_cast<float>(average);
    xVariance = static_cast<float>(squares / count - average * average);
}

void Statistics::DumpFunctions(const IFunction& func1, const IFunction& func2, double xMin, double xMax, int n,
                               const std::string& filaname)
{
    // Both ends are included, so n must be at least 2; three lines over [0, 10] are 5 apart.
    const double dx = (xMax - xMin) / (n - 1);
    std::string text;
    for (int i = 0; i < n; ++i) {
        const double x = xMin + i * dx;
        text += NumberText::Of(x) + ", " + NumberText::Of(func1.Evaluate(x)) + ", " +
                NumberText::Of(func2.Evaluate(x)) + "\n";
    }
    WriteDump(filaname, text);
}

void Statistics::DumpPositiveDistributionsToCsv(const std::vector<const IFunction*>& funcs, int sampleCount,
                                                double step, const std::string& filaname, double epsilon)
{
    std::string text;
    for (int i = 0; i < sampleCount; ++i) {
        // Starting at epsilon instead of 0 avoids evaluating densities at zero, where some of them
        // may be infinite.
        const double x = epsilon + i * step;
        text += NumberText::Of(x) + ", ";
        for (std::size_t f = 0; f < funcs.size(); ++f) {
            text += (f > 0 ? ", " : "") + NumberText::Of(funcs[f]->Evaluate(x));
        }
        text += "\n";
    }
    // The whole text is built before the file is touched, so an exception from Evaluate leaves an
    // existing file as it was.
    WriteDump(filaname, text);
}

void Statistics::WriteDump(const std::string& filaname, const std::string& text)
{
    const engine::FileWriteResult result = engine::Files::WriteAllText(filaname, text);
    // The failure result becomes an exception here, so the dump methods can return nothing.
    if (!result.succeeded) {
        throw std::runtime_error("Cannot write " + filaname + ": " + result.error);
    }
}

} // namespace Vornik::Statistics
