#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Vornik::Statistics {

class IDistribution;
class IFunction;
class Rand64;

// Domains, moments and dumps of densities of one variable. The forms that take
// domainEstimateIteration first find the domain with EstimateDistributionDomain.
class Statistics {
public:
    // Walks away from the function's hint by epsilon, 3 epsilon, 7 epsilon, ... on each side
    // until |f| < epsilon, at most maxIteration points a side; a positive domain stops at
    // epsilon. An infinite value counts as the one before it; a NaN value is an error.
    static void EstimateDistributionDomain(double& minX, double& maxX, const IFunction& func, int maxIteration,
                                           double epsilon);

    static double IntegrateDistribution(const IFunction& func, int domainEstimateIteration, double epsilon,
                                        int minIntegrationIteration, int maxIntegrationIteration);

    // The integral of x f(x).
    static double CalcDistributionAverage(const IFunction& func, double xMin, double xMax, double epsilon,
                                          int minIntegrationIteration, int maxIntegrationIteration);
    static double CalcDistributionAverage(const IFunction& func, int domainEstimateIteration, double epsilon,
                                          int minIntegrationIteration, int maxIntegrationIteration);
    // The integral of x^2 f(x).
    static double CalcDistributionSqAverage(const IFunction& func, double xMin, double xMax, double epsilon,
                                            int minIntegrationIteration, int maxIntegrationIteration);
    static double CalcDistributionSqAverage(const IFunction& func, int domainEstimateIteration, double epsilon,
                                            int minIntegrationIteration, int maxIntegrationIteration);
    static double CalcDistributionVariance(double& avg, const IFunction& func, int domainEstimateIteration,
                                           double epsilon, int minIntegrationIteration, int maxIntegrationIteration);

    // The gamma function by integrating t^(x-1) e^-t; below 1 through Gamma(x + 1) / x.
    static double GammaFunction(double x, int domainEstimateIteration, double epsilon, int minIntegrationIteration,
                                int maxIntegrationIteration);

    // Trapezoid sums over sampleCount equally spaced points of [xMin, xMax].
    static void CalcProbabilityDensityAmounts(double& area, double& xAverage, double& xVariance, const IFunction& func,
                                              double xMin, double xMax, std::int64_t sampleCount);

    static void SampleProbabilityDensityAmounts(double& xMin, double& xMax, double& xAverage, double& xVariance,
                                                const IDistribution& dist, Rand64& random, std::int64_t sampleCount);
    static void SampleProbabilityDensityAmounts(double& xAverage, double& xVariance, const IDistribution& dist,
                                                Rand64& random, std::int64_t sampleCount);
    static double CalcSampledAverage(const IDistribution& dist, Rand64& random, std::int64_t sampleCount);
    // The mean and variance of samples[offset .. offset + count), summed in double.
    static void SampleProbabilityDensityAmounts(float& xAverage, float& xVariance, std::span<const float> samples,
                                                int offset, int count);

    // n lines "x, func1(x), func2(x)" for x from xMin to xMax, written to the file filaname.
    static void DumpFunctions(const IFunction& func1, const IFunction& func2, double xMin, double xMax, int n,
                              const std::string& filaname);
    // sampleCount lines "x, f1(x), f2(x), ..." for x = epsilon + i * step, written to the file filaname.
    static void DumpPositiveDistributionsToCsv(const std::vector<const IFunction*>& funcs, int sampleCount, double step,
                                               const std::string& filaname, double epsilon);

private:
    static void WriteDump(const std::string& filaname, const std::string& text);
};

} // namespace Vornik::Statistics
