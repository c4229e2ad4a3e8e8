#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/hypercasual/Statistics/Histogram.h"
#include "game/hypercasual/Statistics/IFunction.h"
#include "game/hypercasual/Statistics/IFunction2.h"

namespace Vornik::Statistics {

// The stretched-exponential density c e^(-(a x)^b) on x > 0, normalised by integration.
class ModifiedExponentialFunction : public IFunction {
public:
    class LikelihoodFunc;
    class ErrorFunc;

    ModifiedExponentialFunction(double a, double b, int domainEstimateIteration, double epsilon,
                                int minIntegrationIteration, int maxIntegrationIteration);
    // Fitted to a mean and a variance (CalcParameters).
    ModifiedExponentialFunction(double average, double variance, int domainEstimateIteration, double epsilon,
                                int minIntegrationIteration, int maxIntegrationIteration,
                                std::int32_t optimizeOuterIteration, std::int32_t optimizeInnerIteration,
                                double optimizeSpeed);
    // Fitted to a histogram by maximum likelihood; the broad search steps a and b by the
    // given steps.
    ModifiedExponentialFunction(const Histogram& histogram, int domainEstimateIteration, double epsilon,
                                int minIntegrationIteration, int maxIntegrationIteration,
                                std::int32_t optimizeOuterIteration, std::int32_t optimizeInnerIteration,
                                double optimizeSpeed, double broadSearchStepA, double broadSearchStepB);

    // Moment matching: minimises ErrorFunc from a = 1 / average, b = 1.
    static void CalcParameters(double& a, double& b, double& c, double average, double variance,
                               int domainEstimateIteration, double epsilon, int minIntegrationIteration,
                               int maxIntegrationIteration, std::int32_t optimizeOuterIteration,
                               std::int32_t optimizeInnerIteration, double optimizeSpeed);

    // Scans a resolution x resolution grid of (a, b) around (1 / average, 1), appending each
    // error to errors; returns the function with the smallest error, if any was finite.
    static std::optional<ModifiedExponentialFunction> PlotError(double& minError, double& bestA, double& bestB,
                                                                std::vector<double>& errors, double average,
                                                                double variance, int domainEstimateIteration,
                                                                double epsilon, int minIntegrationIteration,
                                                                int maxIntegrationIteration, std::int32_t resolution,
                                                                double aStep, double bStep);

    double Evaluate(double x) const override;
    double NonZeroHintX() const override;
    bool DomainPositive() const override;

    // -(a x)^b, the log of the density without ln c.
    double EvaluateLogVariablePart(double x) const;
    double EvaluateLogPartialDerivativeA(double x) const;
    double EvaluateLogPartialDerivativeB(double x) const;

    // Divides c by the integral of the function over its estimated domain.
    void Normalize(int domainEstimateIteration, double epsilon, int minIntegrationIteration,
                   int maxIntegrationIteration);

    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

// The negative log-likelihood of a histogram under the normalised function with (a, b).
class ModifiedExponentialFunction::LikelihoodFunc : public IFunction2 {
public:
    LikelihoodFunc(Histogram histogram, int domainEstimateIteration, double epsilon, int minIntegrationIteration,
                   int maxIntegrationIteration);

    // The largest double when a or b is 0 or less.
    double Evaluate(double a, double b) override;
    // Central differences.
    void PartialDifferentiate(double& da, double& db, double a, double b, double epsilon) override;

    const std::optional<ModifiedExponentialFunction>& LastFunc() const { return lastFunc; }

private:
    Histogram histogram;
    int domainEstimateIteration;
    double epsilon;
    int minIntegrationIteration;
    int maxIntegrationIteration;
    std::optional<ModifiedExponentialFunction> lastFunc;
};

// How far the normalised function with (a, b) is from a mean and a variance.
class ModifiedExponentialFunction::ErrorFunc : public IFunction2 {
public:
    ErrorFunc(double average, double variance, int domainEstimateIteration, double epsilon,
              int minIntegrationIteration, int maxIntegrationIteration);

    // ((s - variance) / (variance + 1))^2 + ((m - average) / (average + 1))^2 for the function's
    // mean m and variance s; the largest double unless a > 0 and b > 0.
    double Evaluate(double a, double b) override;
    // Forward differences.
    void PartialDifferentiate(double& da, double& db, double a, double b, double epsilon) override;

    const std::optional<ModifiedExponentialFunction>& LastFunc() const { return lastFunc; }

private:
    double average;
    double variance;
    int domainEstimateIteration;
    double epsilon;
    int minIntegrationIteration;
    int maxIntegrationIteration;
    std::optional<ModifiedExponentialFunction> lastFunc;
};

} // namespace Vornik::Statistics
