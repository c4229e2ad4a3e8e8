#pragma once

#include "game/hypercasual/Statistics/IFunction.h"

namespace Vornik::Statistics {

class Histogram;

// The uniform density on the open interval (min, max).
class UniformFunction : public IFunction {
public:
    // Spans the histogram's bin centres.
    explicit UniformFunction(const Histogram& histogram);
    // The interval with this mean and variance.
    UniformFunction(double average, double variance);

    double Evaluate(double x) const override;
    double NonZeroHintX() const override;
    bool DomainPositive() const override;

    double min = 0.0;
    double max = 0.0;
    double nonZeroHintX = 0.0;

private:
    void LogRange() const;
};

} // namespace Vornik::Statistics
