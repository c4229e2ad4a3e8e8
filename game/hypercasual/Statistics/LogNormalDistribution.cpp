/*
 * Draws log-normal samples by exponentiating a scaled and shifted standard normal draw, using the
 * mu and sigma that the base constructor fitted.
 */
#include "game/hypercasual/Statistics/LogNormalDistribution.h"

#include <cmath>

#include "game/hypercasual/Statistics/NormalDistribution.h"

namespace Vornik::Statistics {

LogNormalDistribution::LogNormalDistribution(double average, double variance) : LogNormalFunction(average, variance)
{
}

double LogNormalDistribution::Sample(Rand64& random) const
{
    return std::exp(mu + NormalDistribution::SampleStandard(random) * sigma);
}

} // namespace Vornik::Statistics
