#pragma once

#include "game/hypercasual/Statistics/IFunction.h"

namespace Vornik::Statistics {

class Histogram;

// The log-normal density: ln x is normal with mu and sigma.
class LogNormalFunction : public IFunction {
public:
    // The parameters whose distribution has this mean and variance.
    LogNormalFunction(double average, double variance);
    // Fitted to the moments of ln binCenter; logs them as a warning.
    explicit LogNormalFunction(const Histogram& histogram);

    static void CalcParameters(double& mu, double& sigma, double average, double variance);

    double Evaluate(double x) const override;
    double NonZeroHintX() const override;
    bool DomainPositive() const override;

    double mu = 0.0;
    double sigma = 0.0;
    double nonZeroHintX = 0.0;
};

} // namespace Vornik::Statistics
