/*
 * Evaluates and fits the density c * exp(-(a * x)^b) on positive x. Given a and b, Normalize finds
 * c by numeric integration. Given a mean and variance, or a histogram, GradientDescent searches
 * for a and b using ErrorFunc or LikelihoodFunc as the cost. Both costs build a normalised
 * candidate for each valid pair they evaluate, so c follows from a and b and is not searched for.
 */
#include "game/hypercasual/Statistics/ModifiedExponentialFunction.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "game/hypercasual/Statistics/FiniteDifferences.h"
#include "game/hypercasual/Statistics/GradientDescent.h"
#include "game/hypercasual/Statistics/NumberText.h"
#include "game/hypercasual/Statistics/Statistics.h"

namespace Vornik::Statistics {

namespace {

constexpr std::int32_t LikelihoodBroadSearchIterations = 1024;
constexpr double LikelihoodBroadSearchCutMultiplier = 2.0;
constexpr double MomentBroadSearchStep = 0.1;
constexpr std::int32_t MomentBroadSearchIterations = 128;
constexpr double MomentBroadSearchCutMultiplier = 16.0;

} // namespace

ModifiedExponentialFunction::ModifiedExponentialFunction(double a, double b, int domainEstimateIteration,
                                                         double epsilon, int minIntegrationIteration,
                                                         int maxIntegrationIteration)
    : a(a), b(b), c(1.0)
{
    // Needs c to be 1 already, since the integration evaluates this object with its current c.
    Normalize(domainEstimateIteration, epsilon, minIntegrationIteration, maxIntegrationIteration);
}

ModifiedExponentialFunction::ModifiedExponentialFunction(double average, double variance,
                                                         int domainEstimateIteration, double epsilon,
                                                         int minIntegrationIteration, int maxIntegrationIteration,
                                                         std::int32_t optimizeOuterIteration,
                                                         std::int32_t optimizeInnerIteration, double optimizeSpeed)
{
    CalcParameters(a, b, c, average, variance, domainEstimateIteration, epsilon, minIntegrationIteration,
                   maxIntegrationIteration, optimizeOuterIteration, optimizeInnerIteration, optimizeSpeed);
}

ModifiedExponentialFunction::ModifiedExponentialFunction(const Histogram& histogram, int domainEstimateIteration,
                                                         double epsilon, int minIntegrationIteration,
                                                         int maxIntegrationIteration,
                                                         std::int32_t optimizeOuterIteration,
                                                         std::int32_t optimizeInnerIteration, double optimizeSpeed,
                                                         double broadSearchStepA, double broadSearchStepB)
{
    const double average = histogram.CalcAverage();
    // Starts from the plain exponential with the histogram's mean, which is the case b = 1. A mean
    // of 4 gives a = 0.25 and the density 0.25 * exp(-0.25 * x).
    a = 1.0 / average;
    b = 1.0;
    c = 1.0 / average;
    LikelihoodFunc likelihood(histogram, domainEstimateIteration, epsilon, minIntegrationIteration,
                              maxIntegrationIteration);
    // a and b serve as both outputs and starting values. The starting values are passed by value,
    // so writing the outputs does not disturb them.
    GradientDescent::Optimize(a, b, likelihood, a, b, optimizeOuterIteration, optimizeInnerIteration, epsilon,
                              optimizeSpeed, broadSearchStepA, broadSearchStepB, LikelihoodBroadSearchIterations,
                              LikelihoodBroadSearchCutMultiplier);
    // Going back to 1 makes Normalize leave c as the reciprocal of the integral of exp(-(a * x)^b)
    // for the fitted a and b, replacing the starting value.
    c = 1.0;
    Normalize(domainEstimateIteration, epsilon, minIntegrationIteration, maxIntegrationIteration);
    engine::Log::Message("mExF: " + NumberText::Of(a) + " " + NumberText::Of(b) + " " + NumberText::Of(c));
}

void ModifiedExponentialFunction::CalcParameters(double& a, double& b, double& c, double average, double variance,
                                                 int domainEstimateIteration, double epsilon,
                                                 int minIntegrationIteration, int maxIntegrationIteration,
                                                 std::int32_t optimizeOuterIteration,
                                                 std::int32_t optimizeInnerIteration, double optimizeSpeed)
{
    a = 1.0 / average;
    b = 1.0;
    c = 1.0 / average;
    ErrorFunc error(average, variance, domainEstimateIteration, epsilon, minIntegrationIteration,
                    maxIntegrationIteration);
    // Minimises the squared relative errors of the mean and variance, from the same exponential
    // start that the histogram fit uses. The outputs a and b again double as starting values.
    GradientDescent::Optimize(a, b, error, a, b, optimizeOuterIteration, optimizeInnerIteration, epsilon,
                              optimizeSpeed, MomentBroadSearchStep, MomentBroadSearchStep,
                              MomentBroadSearchIterations, MomentBroadSearchCutMultiplier);
    // The temporary is built only for its normalisation: its constructor integrates the curve for
    // the final a and b, and c is read from it.
    c = ModifiedExponentialFunction(a, b, domainEstimateIteration, epsilon, minIntegrationIteration,
                                    maxIntegrationIteration)
            .c;
}

// Scans a square grid of a and b around the exponential start and returns the candidate with the
// lowest error. The errors are stored row by row, so pair (i, j) is at index i * resolution + j.
// The result is empty, with bestA and bestB at 0, when no pair scores below the largest double.
std::optional<ModifiedExponentialFunction> ModifiedExponentialFunction::PlotError(
    double& minError, double& bestA, double& bestB, std::vector<double>& errors, double average, double variance,
    int domainEstimateIteration, double epsilon, int minIntegrationIteration, int maxIntegrationIteration,
    std::int32_t resolution, double aStep, double bStep)
{
    minError = std::numeric_limits<double>::max();
    bestA = 0.0;
    bestB = 0.0;
    errors.clear();
    std::optional<ModifiedExponentialFunction> best;
    ErrorFunc error(average, variance, domainEstimateIteration, epsilon, minIntegrationIteration,
                    maxIntegrationIteration);
    // A resolution of 5 gives centre 2 and offsets -2 to 2; a resolution of 4 gives centre 1 and
    // offsets -1 to 2, one more step on the upper side.
    const std::int32_t centre = (resolution - 1) / 2;
    for (std::int32_t i = 0; i < resolution; ++i) {
        for (std::int32_t j = 0; j < resolution; ++j) {
            const double trialA = 1.0 / average + (i - centre) * aStep;
            const double trialB = 1.0 + (j - centre) * bStep;
            const double e = error.Evaluate(trialA, trialB);
            engine::Log::Message(NumberText::Of(trialA) + "\t " + NumberText::Of(trialB) + "\t " + NumberText::Of(e));
            errors.push_back(e);
            // Pairs with a non-positive a or b score exactly the starting minimum and so cannot
            // win. On a tie the earlier pair stays.
            if (e < minError) {
                minError = e;
                bestA = trialA;
                bestB = trialB;
                // Keeps its own copy, because the next valid evaluation replaces the candidate
                // held by the cost.
                best = error.LastFunc();
            }
        }
    }
    return best;
}

double ModifiedExponentialFunction::Evaluate(double x) const
{
    return c * std::exp(EvaluateLogVariablePart(x));
}

double ModifiedExponentialFunction::NonZeroHintX() const
{
    // For positive b the power is 0 at x = 0, so the density there equals c, its highest value.
    return 0.0;
}

bool ModifiedExponentialFunction::DomainPositive() const
{
    return true;
}

// The logarithm of the density without ln c, which lets the likelihood sum it without computing an
// exponential. For a = 0.5, b = 2 and x = 4 it is -(2^2) = -4.
double ModifiedExponentialFunction::EvaluateLogVariablePart(double x) const
{
    return -std::pow(a * x, b);
}

// The derivative of -(a * x)^b with respect to a. For a = 0.5, b = 2 and x = 4 it is -2 * 2 * 4 =
// -16.
double ModifiedExponentialFunction::EvaluateLogPartialDerivativeA(double x) const
{
    return -b * std::pow(a * x, b - 1.0) * x;
}

// The derivative with respect to b. It needs a * x above 0: at 0 the product of zero and an
// infinite logarithm is NaN.
double ModifiedExponentialFunction::EvaluateLogPartialDerivativeB(double x) const
{
    return -std::pow(a * x, b) * std::log(a * x);
}

// Divides c by the integral of the density as it stands. If that integral is 4 while c is 1, c
// becomes 0.25 and the density integrates to about 1, within the accuracy of the integration.
void ModifiedExponentialFunction::Normalize(int domainEstimateIteration, double epsilon, int minIntegrationIteration,
                                            int maxIntegrationIteration)
{
    c /= Statistics::IntegrateDistribution(*this, domainEstimateIteration, epsilon, minIntegrationIteration,
                                           maxIntegrationIteration);
}

ModifiedExponentialFunction::LikelihoodFunc::LikelihoodFunc(Histogram histogram, int domainEstimateIteration,
                                                            double epsilon, int minIntegrationIteration,
                                                            int maxIntegrationIteration)
    : histogram(std::move(histogram)), domainEstimateIteration(domainEstimateIteration), epsilon(epsilon),
      minIntegrationIteration(minIntegrationIteration), maxIntegrationIteration(maxIntegrationIteration)
{
}

// Returns the negative log-likelihood of the histogram, so minimising it maximises the likelihood.
// Since ln c is the same for each sample, it is added once, multiplied by the total count. A
// weighted sum of -4, a total of 3 and c = 0.5 give 4 + 3 * ln 2, about 6.08.
double ModifiedExponentialFunction::LikelihoodFunc::Evaluate(double a, double b)
{
    if (a <= 0.0 || b <= 0.0) {
        // Outside the valid range the cost is huge but finite, so searches see it as no
        // improvement.
        return std::numeric_limits<double>::max();
    }
    // Each candidate needs its own integration to obtain c. It is stored in lastFunc, where it
    // replaces the previous one.
    const ModifiedExponentialFunction& func =
        lastFunc.emplace(a, b, domainEstimateIteration, epsilon, minIntegrationIteration, maxIntegrationIteration);
    double logVariableSum = 0.0;
    double total = 0.0;
    for (const HistogramEntry& entry : histogram.Entries()) {
        logVariableSum += entry.count * func.EvaluateLogVariablePart(entry.binCenter);
        total += entry.count;
    }
    return -(logVariableSum + total * std::log(func.c));
}

void ModifiedExponentialFunction::LikelihoodFunc::PartialDifferentiate(double& da, double& db, double a, double b,
                                                                       double epsilon)
{
    // The epsilon passed on is the parameter, which hides the member of the same name; the member
    // remains the tolerance for integration.
    FiniteDifferences::Central(da, db, *this, a, b, epsilon);
}

ModifiedExponentialFunction::ErrorFunc::ErrorFunc(double average, double variance, int domainEstimateIteration,
                                                  double epsilon, int minIntegrationIteration,
                                                  int maxIntegrationIteration)
    : average(average), variance(variance), domainEstimateIteration(domainEstimateIteration), epsilon(epsilon),
      minIntegrationIteration(minIntegrationIteration), maxIntegrationIteration(maxIntegrationIteration)
{
}

double ModifiedExponentialFunction::ErrorFunc::Evaluate(double a, double b)
{
    // Written as a negated test so that a NaN parameter, which fails both comparisons, is rejected
    // too.
    if (!(a > 0.0 && b > 0.0)) {
        return std::numeric_limits<double>::max();
    }
    const ModifiedExponentialFunction& func =
        lastFunc.emplace(a, b, domainEstimateIteration, epsilon, minIntegrationIteration, maxIntegrationIteration);
    double m = 0.0;
    // The variance is returned, while the mean comes back through m, so one call supplies both
    // moments.
    const double s = Statistics::CalcDistributionVariance(m, func, domainEstimateIteration, epsilon,
                                                          minIntegrationIteration, maxIntegrationIteration);
    // Errors are relative to the target plus 1, which keeps the divisor from vanishing at a target
    // of 0. A variance of 5 against 3 gives 2 / 4 = 0.5, and a mean of 2 against 1 gives 1 / 2 =
    // 0.5, so the cost is 0.25 + 0.25 = 0.5.
    const double varianceError = (s - variance) / (variance + 1.0);
    const double averageError = (m - average) / (average + 1.0);
    return varianceError * varianceError + averageError * averageError;
}

void ModifiedExponentialFunction::ErrorFunc::PartialDifferentiate(double& da, double& db, double a, double b,
                                                                  double epsilon)
{
    FiniteDifferences::Forward(da, db, *this, a, b, epsilon);
}

} // namespace Vornik::Statistics
