#pragma once

#include "game/hypercasual/Statistics/IFunction.h"

namespace Vornik::Statistics {

// The gamma density with shape k and scale theta, fitted to a mean and a variance.
class GammaFunction : public IFunction {
public:
    GammaFunction(double average, double variance, int domainEstimateIteration, double epsilon,
                  int minIntegrationIteration, int maxIntegrationIteration);

    // theta = variance / average, k = average / theta, normalization = 1 / (Gamma(k) theta^k).
    static void CalcParameters(double& k, double& theta, double& normalization, double average, double variance,
                               int domainEstimateIteration, double epsilon, int minIntegrationIteration,
                               int maxIntegrationIteration);

    double Evaluate(double x) const override;
    double NonZeroHintX() const override;
    bool DomainPositive() const override;

    double k = 0.0;
    double theta = 0.0;
    double normalization = 0.0;
};

} // namespace Vornik::Statistics
