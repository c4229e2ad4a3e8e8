/*
 * Collects counted bins and reduces them to moments and extremes. Both public moment methods share
 * CalcMoments and differ only in the transform applied to each bin centre.
 */
#include "game/hypercasual/Statistics/Histogram.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Vornik::Statistics {

void Histogram::Add(double binCenter, std::int32_t count)
{
    if (count <= 0) {
        return;
    }
    entries.push_back({binCenter, count});
}

double Histogram::CalcAverage() const
{
    double average = 0.0;
    double variance = 0.0;
    CalcAverageAndVariance(average, variance);
    return average;
}

// Takes two passes, because the squared deviations need the finished mean. Bins 1 (count 1) and 3
// (count 3) give an average of 10 / 4 = 2.5 and a variance of (2.25 + 0.75) / 4 = 0.75.
template <class Transform>
void Histogram::CalcMoments(double& average, double& variance, Transform transform) const
{
    double weighted = 0.0;
    double total = 0.0;
    for (const HistogramEntry& entry : entries) {
        weighted += transform(entry.binCenter) * entry.count;
        total += entry.count;
    }
    average = weighted / total;
    double squares = 0.0;
    for (const HistogramEntry& entry : entries) {
        const double d = transform(entry.binCenter) - average;
        squares += entry.count * d * d;
    }
    variance = squares / total;
}

void Histogram::CalcAverageAndVariance(double& average, double& variance) const
{
    CalcMoments(average, variance, [](double x) { return x; });
}

void Histogram::CalcLogAverageAndVariance(double& average, double& variance) const
{
    // Checks the whole list before computing, so a throw leaves average and variance untouched.
    for (const HistogramEntry& entry : entries) {
        if (entry.binCenter <= 0.0) {
            throw std::invalid_argument("binCenter must be positive.");
        }
    }
    CalcMoments(average, variance, [](double x) { return std::log(x); });
}

void Histogram::CalcMinMax(double& min, double& max) const
{
    // Starts from the opposite extremes so that the first entry replaces both.
    min = std::numeric_limits<double>::max();
    max = -std::numeric_limits<double>::max();
    for (const HistogramEntry& entry : entries) {
        min = std::min(min, entry.binCenter);
        max = std::max(max, entry.binCenter);
    }
}

} // namespace Vornik::Statistics
