/*
 * Draws normally distributed values by turning two uniform draws into one standard value, then
 * scaling it by sigma and shifting it by mu.
 */
#include "game/hypercasual/Statistics/NormalDistribution.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "game/hypercasual/Statistics/Rand64.h"

namespace Vornik::Statistics {

NormalDistribution::NormalDistribution(double average, double variance) : NormalFunction(average, variance) {}

double NormalDistribution::SampleStandard(Rand64& random)
{
    double u1 = random.NextDouble();
    const double u2 = random.NextDouble();
    // The logarithm of 0 is minus infinity, so a zero draw becomes the smallest positive double,
    // which gives a finite radius of about 38.6.
    if (u1 == 0.0) {
        u1 = std::numeric_limits<double>::denorm_min();
    }
    return std::sin(2.0 * std::numbers::pi * u2) * std::sqrt(-2.0 * std::log(u1));
}

double NormalDistribution::Sample(Rand64& random) const
{
    return mu + SampleStandard(random) * sigma;
}

} // namespace Vornik::Statistics
