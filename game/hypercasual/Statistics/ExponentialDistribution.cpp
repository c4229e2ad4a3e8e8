/*
 * Draws exponential samples by inverting the cumulative 1 - exp(-x / average): average 2 and a
 * draw of 0.5 give about 1.386.
 */
#include "game/hypercasual/Statistics/ExponentialDistribution.h"

#include <cmath>

#include "game/hypercasual/Statistics/Rand64.h"

namespace Vornik::Statistics {

ExponentialDistribution::ExponentialDistribution(double average) : ExponentialFunction(average) {}

double ExponentialDistribution::Sample(Rand64& random) const
{
    return -average * std::log(1.0 - random.NextDouble());
}

} // namespace Vornik::Statistics
