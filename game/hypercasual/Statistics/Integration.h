#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/hypercasual/Statistics/CdfEntry.h"

namespace Vornik::Statistics {

class IFunction;

// Adaptive Simpson integration over a binary tree of intervals.
class Integration {
public:
    // One node of the tree: a Simpson estimate over [x0, x2].
    struct Interval {
        Interval(double xBegin, double xEnd, const IFunction& func);

        std::string ToString() const;

        double x0, x1, x2;
        double y0, y1, y2;
        double area;
        // -1 while the interval is a leaf.
        std::int32_t leftIndex = -1;
        std::int32_t rightIndex = -1;
    };

    // An interval is halved below depth minIteration, or below maxIteration while halving
    // changes its area by epsilon or more relative to (area + 1). When cdfOut is given it is
    // refilled with (right end, running sum) for each leaf from left to right.
    static double IntegrateAdaptive(const IFunction& func, double xMin, double xMax, int minIteration,
                                    int maxIteration, double epsilon, std::vector<CdfEntry>* cdfOut = nullptr);
    // The same over the domain that Statistics::EstimateDistributionDomain finds.
    static double IntegrateAdaptive(const IFunction& func, int domainEstimateIteration, double epsilon,
                                    int minIteration, int maxIteration, std::vector<CdfEntry>* cdfOut);

    static double IntegrateSimpson(double x0, double x1, double x2, double y0, double y1, double y2);

private:
    struct Tree;
};

} // namespace Vornik::Statistics
