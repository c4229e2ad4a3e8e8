#pragma once

#include <cstdint>
#include <vector>

#include "game/hypercasual/Statistics/HistogramEntry.h"

namespace Vornik::Statistics {

// Counts at bin centres, and their moments. An empty histogram's moments divide by zero.
class Histogram {
public:
    const std::vector<HistogramEntry>& Entries() const { return entries; }

    // A count of 0 or less is ignored.
    void Add(double binCenter, std::int32_t count);

    double CalcAverage() const;
    void CalcAverageAndVariance(double& average, double& variance) const;
    // The moments of ln binCenter; every bin centre must be positive.
    void CalcLogAverageAndVariance(double& average, double& variance) const;
    // With no entries min stays the largest double and max its negative.
    void CalcMinMax(double& min, double& max) const;

private:
    // The count-weighted mean and variance of transform(binCenter).
    template <class Transform>
    void CalcMoments(double& average, double& variance, Transform transform) const;

    std::vector<HistogramEntry> entries;
};

} // namespace Vornik::Statistics
