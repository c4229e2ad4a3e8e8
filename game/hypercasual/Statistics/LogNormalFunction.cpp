/*
 * Evaluates a log-normal density whose parameters come either from a target mean and variance or
 * from the log moments of a histogram. Both constructors also set the hint from which domain
 * searches start.
 */
#include "game/hypercasual/Statistics/LogNormalFunction.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/hypercasual/Statistics/Histogram.h"
#include "game/hypercasual/Statistics/NormalFunction.h"
#include "game/hypercasual/Statistics/NumberText.h"

namespace Vornik::Statistics {

LogNormalFunction::LogNormalFunction(double average, double variance) : nonZeroHintX(average)
{
    CalcParameters(mu, sigma, average, variance);
}

LogNormalFunction::LogNormalFunction(const Histogram& histogram)
{
    double logAverage = 0.0;
    double logVariance = 0.0;
    histogram.CalcLogAverageAndVariance(logAverage, logVariance);
    mu = logAverage;
    sigma = std::sqrt(logVariance);
    // The exponential of the log mean is the median, a point inside the bulk of the density.
    nonZeroHintX = std::exp(logAverage);
    engine::Log::Warning("LogNormalFunction average: " + NumberText::Of(logAverage) + " E(X)=" +
                         NumberText::Of(std::exp(logAverage)) + " variance: " + NumberText::Of(logVariance) +
                         " non0HintX:" + NumberText::Of(nonZeroHintX));
}

// The average must not be zero. An average of 1 and a variance of 1 give mu = ln(1 / sqrt 2),
// about -0.347, and sigma = sqrt(ln 2), about 0.833.
void LogNormalFunction::CalcParameters(double& mu, double& sigma, double average, double variance)
{
    const double averageSquared = average * average;
    mu = std::log(averageSquared / std::sqrt(averageSquared + variance));
    sigma = std::sqrt(std::log(variance / averageSquared + 1.0));
}

double LogNormalFunction::Evaluate(double x) const
{
    // Dividing by x converts the density of ln x into a density of x; x must be positive.
    return NormalFunction::Density(std::log(x), mu, sigma) / x;
}

double LogNormalFunction::NonZeroHintX() const
{
    return nonZeroHintX;
}

bool LogNormalFunction::DomainPositive() const
{
    return true;
}

} // namespace Vornik::Statistics
