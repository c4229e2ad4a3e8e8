/*
 * Evaluates an exponential density from a mean given directly or calculated from a histogram.
 */
#include "game/hypercasual/Statistics/ExponentialFunction.h"

#include <cmath>

#include "game/hypercasual/Statistics/Histogram.h"

namespace Vornik::Statistics {

ExponentialFunction::ExponentialFunction(double average) : average(average) {}

ExponentialFunction::ExponentialFunction(const Histogram& histogram) : average(histogram.CalcAverage()) {}

double ExponentialFunction::Evaluate(double x) const
{
    // With average 2 this falls from 0.5 at x = 0 to about 0.184 at x = 2.
    return (1.0 / average) * std::exp(-x / average);
}

double ExponentialFunction::NonZeroHintX() const
{
    return 0.0;
}

bool ExponentialFunction::DomainPositive() const
{
    return true;
}

} // namespace Vornik::Statistics
