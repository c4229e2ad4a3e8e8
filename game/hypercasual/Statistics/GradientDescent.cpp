/*
 * Minimises a function of two variables in two stages: a flood fill over a grid picks a start,
 * then descent with momentum refines it. Optimize runs SearchBroadPhase first, which hands one
 * SearchState to SearchBroadPhaseSub and turns the best grid indices back into coordinates. x0 and
 * x1 then carry the current point through the descent and move when a trial step lowers the
 * function. Function and gradient time in the descent is summed separately and logged at the end.
 */
#include "game/hypercasual/Statistics/GradientDescent.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/hypercasual/Statistics/IFunction2.h"
#include "game/hypercasual/Statistics/LocalTicks.h"
#include "game/hypercasual/Statistics/NumberText.h"

namespace Vornik::Statistics {

namespace {

// A tick is 100 nanoseconds, so 25000 ticks print as 2.5 ms.
constexpr double TicksPerMillisecond = 10000.0;

// Adds the ticks the call took to total.
template <class Call>
void Timed(std::int64_t& total, Call call)
{
    const std::int64_t start = LocalTicks::Now();
    call();
    total += LocalTicks::Now() - start;
}

std::string Milliseconds(std::int64_t ticks)
{
    return NumberText::Of(static_cast<double>(ticks) / TicksPerMillisecond);
}

} // namespace

void GradientDescent::Optimize(double& x0, double& x1, IFunction2& func, double initialX0, double initialX1,
                               std::int32_t maxOuterIteration, std::int32_t maxInnerIteration, double epsilon,
                               double speed, double broadSearchStep0, double broadSearchStep1,
                               std::int32_t broadSearchIterations, double broadSearchCutThresholdMultiplier)
{
    const std::int64_t start = LocalTicks::Now();
    SearchBroadPhase(x0, x1, func, initialX0, initialX1, broadSearchStep0, broadSearchStep1, broadSearchIterations,
                     broadSearchCutThresholdMultiplier);
    std::int64_t evalTicks = 0;
    std::int64_t diffTicks = 0;
    const auto evaluate = [&](double a, double b) {
        double y = 0.0;
        Timed(evalTicks, [&] { y = func.Evaluate(a, b); });
        return y;
    };
    double u0 = 0.0;
    double u1 = 0.0;
    for (std::int32_t outer = 0; outer < maxOuterIteration; ++outer) {
        // The value at the current point, without momentum. Trials below include the momentum, so
        // a move is accepted only if the whole step beats standing still.
        const double y = evaluate(x0, x1);
        // The old velocity decays by a tenth per round before the new gradient step is added to
        // it.
        u0 *= 0.9;
        u1 *= 0.9;
        double g0 = 0.0;
        double g1 = 0.0;
        Timed(diffTicks, [&] { func.PartialDifferentiate(g0, g1, x0, x1, epsilon); });
        double rate = speed;
        double bestRate = 0.0;
        double bestValue = y;
        // Tries speed, speed / 2, speed / 4 and so on. With y = 10 and trials 12, 8, 6, 7, the 12
        // is passed over, 8 and then 6 become best, and 7 ends the search because it still beats y
        // but no longer the best. The accepted rate is speed / 4.
        for (std::int32_t inner = 0; inner < maxInnerIteration; ++inner, rate *= 0.5) {
            const double trial = evaluate(x0 + u0 - rate * g0, x1 + u1 - rate * g1);
            // A non-finite trial means the step went too far to judge; the loop header still
            // halves the rate.
            if (!std::isfinite(trial)) {
                continue;
            }
            if (trial < bestValue) {
                bestRate = rate;
                bestValue = trial;
            } else if (trial < y) {
                break;
            }
        }
        if (bestRate == 0.0) {
            // No trial improved: stay and lose the momentum. Moving by 0 * gradient and back
            // would turn x into NaN when the gradient is not finite.
            u0 = 0.0;
            u1 = 0.0;
            continue;
        }
        // The velocity becomes exactly the displacement of the winning trial, so x lands on the
        // point that gave bestValue, and the next round inherits that step as momentum.
        u0 -= bestRate * g0;
        u1 -= bestRate * g1;
        x0 += u0;
        x1 += u1;
    }
    engine::Log::Message("GradientDescent: " + Milliseconds(LocalTicks::Now() - start) + "ms (eval=" +
                         Milliseconds(evalTicks) + "ms, diff=" + Milliseconds(diffTicks) + "ms)");
}

void GradientDescent::SearchBroadPhase(double& x0, double& x1, IFunction2& func, double initialX0, double initialX1,
                                       double broadSearchStep0, double broadSearchStep1,
                                       std::int32_t broadSearchIterations, double broadSearchCutThresholdMultiplier)
{
    SearchState state;
    SearchBroadPhaseSub(state, func, 0, 0, initialX0, initialX1, broadSearchStep0, broadSearchStep1,
                        broadSearchIterations, broadSearchCutThresholdMultiplier);
    // Indices count steps from the initial point: a start of 0.5, a step of 0.1 and an index of -3
    // give 0.2.
    x0 = initialX0 + state.bestI0 * broadSearchStep0;
    x1 = initialX1 + state.bestI1 * broadSearchStep1;
    engine::Log::Message("BroadSearchEnd: " + NumberText::Of(x0) + " " + NumberText::Of(x1) + " " +
                         NumberText::Of(state.bestY));
}

void GradientDescent::SearchBroadPhaseSub(SearchState& state, IFunction2& func, std::int32_t i0, std::int32_t i1,
                                          double initialX0, double initialX1, double broadSearchStep0,
                                          double broadSearchStep1, std::int32_t broadSearchIterations,
                                          double broadSearchCutThresholdMultiplier)
{
    // An explicit stack in place of recursion, in the same order: the budget can be large.
    std::vector<std::pair<std::int32_t, std::int32_t>> pending{{i0, i1}};
    while (!pending.empty()) {
        const auto point = pending.back();
        pending.pop_back();
        // The same point can be pushed by several neighbours before it is visited, so duplicates
        // are dropped here rather than on pushing. Once the budget is spent, the remaining stack
        // drains without further evaluations.
        if (state.history.contains(point) || state.currentIterationIndex >= broadSearchIterations) {
            continue;
        }
        ++state.currentIterationIndex;
        state.history.insert(point);
        const auto [p0, p1] = point;
        const double y = func.Evaluate(initialX0 + p0 * broadSearchStep0, initialX1 + p1 * broadSearchStep1);
        if (y < state.bestY) {
            state.bestI0 = p0;
            state.bestI1 = p1;
            state.bestY = y;
            engine::Log::Message("UpdateBest " + std::to_string(p0) + " " + std::to_string(p1) + " " +
                                 NumberText::Of(y) + " \t " + NumberText::Of(initialX0 + p0 * broadSearchStep0) +
                                 " " + NumberText::Of(initialX1 + p1 * broadSearchStep1));
        }
        // bestY may just have been lowered by this very point. With a best of 10 and a multiplier
        // of 2, a point at 15 spreads and one at 25 does not. A NaN fails both comparisons, so it
        // neither becomes best nor spreads. The last neighbour pushed is explored first.
        if (y < state.bestY * broadSearchCutThresholdMultiplier) {
            pending.push_back({p0, p1 + 1});
            pending.push_back({p0, p1 - 1});
            pending.push_back({p0 + 1, p1});
            pending.push_back({p0 - 1, p1});
        }
    }
}

} // namespace Vornik::Statistics
