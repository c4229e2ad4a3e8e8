/*
 * Evaluates the normal density from a mean and a standard deviation, which both constructors
 * obtain through CalcParameters, either from given moments or from those of a histogram.
 */
#include "game/hypercasual/Statistics/NormalFunction.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/hypercasual/Statistics/Histogram.h"
#include "game/hypercasual/Statistics/NumberText.h"

namespace Vornik::Statistics {

namespace {

constexpr double SqrtTwoPi = 2.5066282746310002;

} // namespace

NormalFunction::NormalFunction(double average, double variance)
{
    CalcParameters(mu, sigma, average, variance);
}

NormalFunction::NormalFunction(const Histogram& histogram)
{
    double average = 0.0;
    double variance = 0.0;
    histogram.CalcAverageAndVariance(average, variance);
    CalcParameters(mu, sigma, average, variance);
}

void NormalFunction::CalcParameters(double& mu, double& sigma, double average, double variance)
{
    mu = average;
    // The variance must be above 0: a negative one makes sigma NaN, and 0 makes Density divide by
    // zero.
    sigma = std::sqrt(variance);
    // The second number logged is the variance, not sigma.
    engine::Log::Message("NormalDistribution: " + NumberText::Of(mu) + " " + NumberText::Of(variance));
}

double NormalFunction::Density(double x, double mu, double sigma)
{
    const double z = (x - mu) / sigma;
    return std::exp(-0.5 * z * z) / (sigma * SqrtTwoPi);
}

double NormalFunction::Evaluate(double x) const
{
    return Density(x, mu, sigma);
}

double NormalFunction::NonZeroHintX() const
{
    // The density peaks at mu, so a domain walk from this hint starts at the largest value.
    return mu;
}

bool NormalFunction::DomainPositive() const
{
    return false;
}

} // namespace Vornik::Statistics
