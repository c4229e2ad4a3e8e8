/*
 * Declares an exponential density with a single parameter, its mean, supplied as a number or taken
 * from a Histogram.
 */
#pragma once

#include "game/hypercasual/Statistics/IFunction.h"

namespace Vornik::Statistics {

class Histogram;

// The exponential density with the given mean.
class ExponentialFunction : public IFunction {
public:
    explicit ExponentialFunction(double average);
    explicit ExponentialFunction(const Histogram& histogram);

    double Evaluate(double x) const override;
    double NonZeroHintX() const override;
    bool DomainPositive() const override;

    // Evaluate divides by this, so it must not be 0.
    double average;
};

} // namespace Vornik::Statistics
