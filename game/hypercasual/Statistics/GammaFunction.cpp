/*
 * Evaluates a gamma density fitted to a given mean and variance. The constructor derives shape,
 * scale and normalization once, and Evaluate only reads them afterwards.
 */
#include "game/hypercasual/Statistics/GammaFunction.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/hypercasual/Statistics/NumberText.h"
#include "game/hypercasual/Statistics/Statistics.h"

namespace Vornik::Statistics {

GammaFunction::GammaFunction(double average, double variance, int domainEstimateIteration, double epsilon,
                             int minIntegrationIteration, int maxIntegrationIteration)
{
    CalcParameters(k, theta, normalization, average, variance, domainEstimateIteration, epsilon,
                   minIntegrationIteration, maxIntegrationIteration);
}

void GammaFunction::CalcParameters(double& k, double& theta, double& normalization, double average, double variance,
                                   int domainEstimateIteration, double epsilon, int minIntegrationIteration,
                                   int maxIntegrationIteration)
{
    // The density's mean is k * theta and its variance k * theta * theta, so their quotient is
    // theta, which k then needs. Average 6 and variance 12 give theta 2 and k 3; neither input may
    // be 0.
    theta = variance / average;
    k = average / theta;
    const double gamma = Statistics::GammaFunction(k, domainEstimateIteration, epsilon, minIntegrationIteration,
                                                   maxIntegrationIteration);
    normalization = 1.0 / (gamma * std::pow(theta, k));
    engine::Log::Error("k=" + NumberText::Of(k) + " theta=" + NumberText::Of(theta) +
                       " normalization=" + NumberText::Of(normalization) + " gamma=" + NumberText::Of(gamma));
}

double GammaFunction::Evaluate(double x) const
{
    return normalization * std::pow(x, k - 1.0) * std::exp(-x / theta);
}

double GammaFunction::NonZeroHintX() const
{
    // This equals the average. Zero would not do as a hint, since the density is 0 there whenever
    // k is above 1.
    return k * theta;
}

bool GammaFunction::DomainPositive() const
{
    return true;
}

} // namespace Vornik::Statistics
