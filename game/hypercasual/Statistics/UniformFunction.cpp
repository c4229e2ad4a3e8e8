/*
 * Builds a uniform density from a histogram's limits or from two moments, logs the interval and
 * evaluates to a constant inside it and 0 elsewhere.
 */
#include "game/hypercasual/Statistics/UniformFunction.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/hypercasual/Statistics/Histogram.h"
#include "game/hypercasual/Statistics/NumberText.h"

namespace Vornik::Statistics {

UniformFunction::UniformFunction(const Histogram& histogram)
{
    histogram.CalcMinMax(min, max);
    nonZeroHintX = (min + max) * 0.5;
    LogRange();
}

UniformFunction::UniformFunction(double average, double variance) : nonZeroHintX(average)
{
    // A uniform interval of width w has variance w^2 / 12, so a variance of 3 gives width 6 and
    // half-width 3.
    const double halfWidth = std::sqrt(12.0 * variance) / 2.0;
    min = average - halfWidth;
    max = average + halfWidth;
    LogRange();
}

void UniformFunction::LogRange() const
{
    engine::Log::Message("UD: " + NumberText::Of(min) + " " + NumberText::Of(max));
}

double UniformFunction::Evaluate(double x) const
{
    // When min equals max no x passes the test, so the division by zero is not reached.
    return min < x && x < max ? 1.0 / (max - min) : 0.0;
}

double UniformFunction::NonZeroHintX() const
{
    return nonZeroHintX;
}

bool UniformFunction::DomainPositive() const
{
    return false;
}

} // namespace Vornik::Statistics
