/*
 * Declares a normal density held as two parameters and usable wherever an IFunction is expected.
 */
#pragma once

#include "game/hypercasual/Statistics/IFunction.h"

namespace Vornik::Statistics {

class Histogram;

// The normal density.
class NormalFunction : public IFunction {
public:
    NormalFunction(double average, double variance);
    explicit NormalFunction(const Histogram& histogram);

    // mu = average, sigma = sqrt(variance); logs them.
    static void CalcParameters(double& mu, double& sigma, double average, double variance);
    static double Density(double x, double mu, double sigma);

    double Evaluate(double x) const override;
    double NonZeroHintX() const override;
    bool DomainPositive() const override;

    // Evaluate reads both fields on each call, so a change takes effect at once; sigma is the
    // standard deviation, not the variance.
    double mu = 0.0;
    double sigma = 0.0;
};

} // namespace Vornik::Statistics
