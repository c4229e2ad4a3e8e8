/*
 * Checks a minimiser of two-parameter functions that works in two stages: a flood over a grid
 * finds a starting point, then gradient steps refine it. The flood is run alone through
 * SearchBroadPhase and as the first stage of Optimize, whose last four arguments are its grid
 * steps, budget and factor. A recording function shows which points are visited and in what order,
 * while the fixture's clock and log capture make the logged timings exact.
 */
#include "game/hypercasual/Statistics/GradientDescent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "EngineLogCapture.h"
#include "FakeLocalTicks.h"
#include "game/hypercasual/Statistics/Function2.h"

using Vornik::Statistics::Function2;
using Vornik::Statistics::GradientDescent;

namespace {

// One millisecond passes at every reading of the clock.
class GradientDescentTest : public ::testing::Test {
protected:
    FakeLocalTicks clock{1000, 10000};
    EngineLogCapture log;
};

// Records every point it is evaluated at.
class RecordingFunction : public Function2 {
public:
    using Function2::Function2;

    double Evaluate(double x0, double x1) override
    {
        points.emplace_back(x0, x1);
        return Function2::Evaluate(x0, x1);
    }

    // Repeated points would be listed again, so the size is the number of evaluations.
    std::vector<std::pair<double, double>> points;
};

// Lowest at grid index (3, 0) of the grid with origin (10, 20) and steps (0.5, 0.25).
RecordingFunction ValleyAtThreeZero()
{
    return RecordingFunction([](double x0, double x1) {
        const double i0 = (x0 - 10.0) / 0.5;
        const double i1 = (x1 - 20.0) / 0.25;
        return (i0 - 3.0) * (i0 - 3.0) + i1 * i1 + 1.0;
    });
}

} // namespace

TEST_F(GradientDescentTest, BroadSearchFloodsDownhillDepthFirst)
{
    RecordingFunction valley = ValleyAtThreeZero();
    double x0 = 0.0;
    double x1 = 0.0;
    GradientDescent::SearchBroadPhase(x0, x1, valley, 10.0, 20.0, 0.5, 0.25, 100, 1.5);
    // Exact comparison works because the steps 0.5 and 0.25 and the grid points are all exact in
    // binary.
    EXPECT_EQ(11.5, x0);
    EXPECT_EQ(20.0, x1);

    // Neighbours are tried in the order -x0, +x0, -x1, +x1, and the walk goes deeper before it
    // finishes the rest. The start costs 9 + 0 + 1 = 10; (-1, 0) costs 17, above 1.5 * 10, so
    // nothing is explored beyond it. From (3, 0), with cost 1, the neighbours cost 2, above 1.5,
    // and the walk backs out through the side neighbours of (2, 0), (1, 0) and (0, 0).
    const std::vector<std::pair<int, int>> order{{0, 0},  {-1, 0}, {1, 0},  {2, 0},  {3, 0},
                                                 {4, 0},  {3, -1}, {3, 1},  {2, -1}, {2, 1},
                                                 {1, -1}, {1, 1},  {0, -1}, {0, 1}};
    ASSERT_EQ(order.size(), valley.points.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(10.0 + order[i].first * 0.5, valley.points[i].first) << i;
        EXPECT_EQ(20.0 + order[i].second * 0.25, valley.points[i].second) << i;
    }
    const std::vector<std::string> expected{"UpdateBest 0 0 10 \t 10 20", "UpdateBest 1 0 5 \t 10.5 20",
                                            "UpdateBest 2 0 2 \t 11 20", "UpdateBest 3 0 1 \t 11.5 20",
                                            "BroadSearchEnd: 11.5 20 1"};
    EXPECT_EQ(expected, log.TextsOfType(engine::LogType::Log));
}

TEST_F(GradientDescentTest, BroadSearchSpendsAtMostItsBudget)
{
    for (const int budget : {1, 5}) {
        RecordingFunction valley = ValleyAtThreeZero();
        double x0 = 0.0;
        double x1 = 0.0;
        // The factor 1e9 lets the walk go uphill, so it heads towards -x0 first. With a budget of
        // 5 it spends everything on indices 0 to -4, and the start remains the best point.
        GradientDescent::SearchBroadPhase(x0, x1, valley, 10.0, 20.0, 0.5, 0.25, budget, 1e9);
        EXPECT_EQ(static_cast<std::size_t>(budget), valley.points.size());
        EXPECT_EQ(10.0, x0) << budget;
        EXPECT_EQ(20.0, x1) << budget;
    }
}

TEST_F(GradientDescentTest, WithoutOuterOrInnerIterationsTheBroadSearchPointStands)
{
    // Either count at zero leaves no gradient step to take, so the result must equal that of the
    // broad search. The outputs begin at -1 to show that they are written.
    for (const auto& [outer, inner] : {std::pair{0, 20}, std::pair{50, 0}}) {
        RecordingFunction valley = ValleyAtThreeZero();
        double x0 = -1.0;
        double x1 = -1.0;
        GradientDescent::Optimize(x0, x1, valley, 10.0, 20.0, outer, inner, 1e-6, 1.0, 0.5, 0.25, 100, 1.5);
        EXPECT_EQ(11.5, x0) << outer;
        EXPECT_EQ(20.0, x1) << outer;
    }
}

TEST_F(GradientDescentTest, DescendsIntoTheMinimumOfABowl)
{
    Function2 bowl([](double x0, double x1) { return (x0 - 3.3) * (x0 - 3.3) + 4.0 * (x1 + 1.7) * (x1 + 1.7) + 0.5; });
    double x0 = 0.0;
    double x1 = 0.0;
    GradientDescent::Optimize(x0, x1, bowl, 0.0, 0.0, 200, 30, 1e-7, 1.0, 1.0, 1.0, 64, 2.0);
    EXPECT_NEAR(3.3, x0, 1e-4);
    EXPECT_NEAR(-1.7, x1, 1e-4);
}

TEST_F(GradientDescentTest, StaysFiniteAgainstAWallOfNaNOrHugeValues)
{
    // Near the wall the gradient itself is NaN or infinite.
    for (const double wall : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max()}) {
        // The slope pulls x0 towards 2, but beyond 1.5 the function has no usable value. The
        // descent has to reject such trials and shorten its steps until it ends just below 1.5.
        Function2 cliff([wall](double x0, double) { return x0 <= 1.5 ? (x0 - 2.0) * (x0 - 2.0) : wall; });
        double x0 = 0.0;
        double x1 = 0.0;
        GradientDescent::Optimize(x0, x1, cliff, 0.0, 0.0, 100, 30, 1e-7, 1.0, 1.0, 1.0, 1, 2.0);
        EXPECT_LE(x0, 1.5) << wall;
        EXPECT_GT(x0, 1.49) << wall;
        EXPECT_EQ(0.0, x1) << wall;
    }
}

TEST_F(GradientDescentTest, LogsTheTimeSpentInEvaluationsAndGradients)
{
    Function2 plane([](double x0, double x1) { return x0 + x1; });
    double x0 = 0.0;
    double x1 = 0.0;
    // Clock readings: start, evaluation, gradient, one trial, end; a pair around each timed call.
    GradientDescent::Optimize(x0, x1, plane, 0.0, 0.0, 1, 1, 1e-3, 0.5, 1.0, 1.0, 1, 2.0);
    // Eight readings leave seven gaps of 1 ms. The evaluation and the trial count as eval, which
    // makes 2 ms, and the gradient as diff.
    EXPECT_EQ("GradientDescent: 7ms (eval=2ms, diff=1ms)", log.messages.back().text);
}
