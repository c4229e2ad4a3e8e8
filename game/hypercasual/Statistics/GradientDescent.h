#pragma once

#include <cstdint>
#include <limits>
#include <set>
#include <utility>

namespace Vornik::Statistics {

class IFunction2;

// A two-parameter minimiser: a flood search over a grid for a starting point, then gradient
// descent with momentum and a halving step search.
class GradientDescent {
public:
    class SearchState {
    public:
        std::int32_t bestI0 = std::numeric_limits<std::int32_t>::max();
        std::int32_t bestI1 = std::numeric_limits<std::int32_t>::max();
        double bestY = 3.4028234663852886e38;
        std::int32_t currentIterationIndex = 0;
        std::set<std::pair<std::int32_t, std::int32_t>> history;
    };

    // Leaves the minimum found in x0, x1; logs the time spent.
    static void Optimize(double& x0, double& x1, IFunction2& func, double initialX0, double initialX1,
                         std::int32_t maxOuterIteration, std::int32_t maxInnerIteration, double epsilon, double speed,
                         double broadSearchStep0, double broadSearchStep1, std::int32_t broadSearchIterations,
                         double broadSearchCutThresholdMultiplier);

    // The best point of a flood fill over the grid (initialX0 + i0 * step0, initialX1 + i1 * step1)
    // from (0, 0), spending at most broadSearchIterations evaluations.
    static void SearchBroadPhase(double& x0, double& x1, IFunction2& func, double initialX0, double initialX1,
                                 double broadSearchStep0, double broadSearchStep1, std::int32_t broadSearchIterations,
                                 double broadSearchCutThresholdMultiplier);
    // The flood fill from (i0, i1): a point below the best times the multiplier spreads to its
    // neighbours (i0 - 1, i1), (i0 + 1, i1), (i0, i1 - 1), (i0, i1 + 1), depth first.
    static void SearchBroadPhaseSub(SearchState& state, IFunction2& func, std::int32_t i0, std::int32_t i1,
                                    double initialX0, double initialX1, double broadSearchStep0,
                                    double broadSearchStep1, std::int32_t broadSearchIterations,
                                    double broadSearchCutThresholdMultiplier);
};

} // namespace Vornik::Statistics
