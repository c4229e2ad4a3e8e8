/*
 * Integrates a function by halving intervals until Simpson estimates settle, and can turn the
 * resulting leaves into a cumulative table. IntegrateAdaptive creates the root, TryDivide grows
 * the tree and passes refined areas back up, and FillCdf walks the leaves. Nodes refer to each
 * other by index because the vector moves them as it grows.
 */
#include "game/hypercasual/Statistics/Integration.h"

#include <cmath>

#include "game/hypercasual/Statistics/IFunction.h"
#include "game/hypercasual/Statistics/NumberText.h"
#include "game/hypercasual/Statistics/Statistics.h"

namespace Vornik::Statistics {

// The intervals in one list, the root at index 0.
struct Integration::Tree {
    const IFunction& func;
    int minIteration;
    int maxIteration;
    double epsilon;
    std::vector<Interval> intervals;

    void TryDivide(std::size_t index, int depth)
    {
        // This reference is valid only until the first push_back below, which may reallocate;
        // after that the node is reached through its index again.
        const Interval& parent = intervals[index];
        Interval left(parent.x0, parent.x1, func);
        Interval right(parent.x1, parent.x2, func);
        // When division is refused, the two halves are dropped and the parent keeps its own
        // estimate as a leaf.
        if (!ShouldDivide(parent.area, left.area + right.area, depth)) {
            return;
        }
        const auto leftIndex = static_cast<std::int32_t>(intervals.size());
        intervals.push_back(left);
        intervals.push_back(right);
        intervals[index].leftIndex = leftIndex;
        intervals[index].rightIndex = leftIndex + 1;
        if (depth + 1 < maxIteration) {
            TryDivide(static_cast<std::size_t>(leftIndex), depth + 1);
            TryDivide(static_cast<std::size_t>(leftIndex) + 1, depth + 1);
        }
        // Runs after both children are refined, so the improvement travels up and the root ends
        // with the sum of all leaves.
        intervals[index].area = intervals[static_cast<std::size_t>(leftIndex)].area +
                                intervals[static_cast<std::size_t>(leftIndex) + 1].area;
    }

    bool ShouldDivide(double area, double halvesArea, int depth) const
    {
        if (depth < minIteration) {
            return true;
        }
        // An area of 1.0 against halves of 1.01 gives 0.01 / 2 = 0.005, which divides at an
        // epsilon of 0.001 but not at 0.01. The added 1 keeps the divisor away from zero for areas
        // near zero.
        return depth < maxIteration && std::abs(area - halvesArea) / (area + 1.0) >= epsilon;
    }

    // Depth first, left before right.
    void FillCdf(std::vector<CdfEntry>& cdf) const
    {
        cdf.clear();
        double sum = 0.0;
        std::vector<std::size_t> stack{0};
        while (!stack.empty()) {
            const Interval& interval = intervals[stack.back()];
            stack.pop_back();
            if (interval.leftIndex < 0) {
                sum += interval.area;
                cdf.push_back({interval.x2, sum});
                continue;
            }
            // The right child goes in first so that the left one is popped first, which keeps the
            // running sum in order of x.
            stack.push_back(static_cast<std::size_t>(interval.rightIndex));
            stack.push_back(static_cast<std::size_t>(interval.leftIndex));
        }
    }
};

// Members are initialised in declaration order, so the points exist before the values, and the
// values before the area.
Integration::Interval::Interval(double xBegin, double xEnd, const IFunction& func)
    : x0(xBegin), x1((xBegin + xEnd) * 0.5), x2(xEnd), y0(func.Evaluate(x0)), y1(func.Evaluate(x1)),
      y2(func.Evaluate(x2)), area(IntegrateSimpson(x0, x1, x2, y0, y1, y2))
{
}

std::string Integration::Interval::ToString() const
{
    return "Interval(" + NumberText::Of(x0) + "," + NumberText::Of(x1) + "," + NumberText::Of(x2) + ") y(" +
           NumberText::Of(y0) + "," + NumberText::Of(y1) + "," + NumberText::Of(y2) + ") area=" + NumberText::Of(area) +
           " left=" + std::to_string(leftIndex) + " right=" + std::to_string(rightIndex);
}

double Integration::IntegrateAdaptive(const IFunction& func, double xMin, double xMax, int minIteration,
                                      int maxIteration, double epsilon, std::vector<CdfEntry>* cdfOut)
{
    Tree tree{func, minIteration, maxIteration, epsilon, {Interval(xMin, xMax, func)}};
    // With a maximum of 0 the result is the single Simpson estimate of the root.
    if (maxIteration >= 1) {
        tree.TryDivide(0, 0);
    }
    if (cdfOut) {
        tree.FillCdf(*cdfOut);
    }
    return tree.intervals[0].area;
}

double Integration::IntegrateAdaptive(const IFunction& func, int domainEstimateIteration, double epsilon,
                                      int minIteration, int maxIteration, std::vector<CdfEntry>* cdfOut)
{
    double xMin = 0.0;
    double xMax = 0.0;
    Statistics::EstimateDistributionDomain(xMin, xMax, func, domainEstimateIteration, epsilon);
    return IntegrateAdaptive(func, xMin, xMax, minIteration, maxIteration, epsilon, cdfOut);
}

// x1 is taken to be the midpoint.
double Integration::IntegrateSimpson(double x0, double /*x1*/, double x2, double y0, double y1, double y2)
{
    // For x squared over [0, 2] the values are 0, 1 and 4, giving 2 * 8 / 6 = 8 / 3, the exact
    // integral.
    return (x2 - x0) * (y0 + 4.0 * y1 + y2) / 6.0;
}

} // namespace Vornik::Statistics
