/*
 * Checks adaptive Simpson integration, which halves an interval until its area settles or the
 * depth limit is reached. Besides the area it can fill a list of running sums, one per final
 * interval, that serves as a cumulative table. One form takes the range from the caller, the other
 * estimates it from the density. Functions with known integrals, and lines and cubics that
 * Simpson's rule integrates exactly, separate errors in the tree from errors of the approximation.
 */
#include "game/hypercasual/Statistics/Integration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "game/hypercasual/Statistics/ExponentialFunction.h"
#include "game/hypercasual/Statistics/Function.h"

using Vornik::Statistics::CdfEntry;
using Vornik::Statistics::ExponentialFunction;
using Vornik::Statistics::Function;
using Vornik::Statistics::Integration;

namespace {

Function Plain(double (*f)(double))
{
    return Function(f, 0.0, false);
}

} // namespace

TEST(Integration, StraightLineIsExactAtAnyDepth)
{
    const Function line = Plain([](double x) { return 2.0 * x + 1.0; });
    for (const int depth : {0, 1, 3, 6}) {
        // The stale entry shows that the list is emptied before it is filled; otherwise its size
        // would be one more than 2^depth.
        std::vector<CdfEntry> cdf{{9.0, 9.0}};
        EXPECT_DOUBLE_EQ(6.0, Integration::IntegrateAdaptive(line, 0.0, 2.0, depth, depth, 1e-9, &cdf)) << depth;
        ASSERT_EQ(std::size_t{1} << depth, cdf.size()) << depth;
        EXPECT_DOUBLE_EQ(6.0, cdf.back().cdf) << depth;
    }
    std::vector<CdfEntry> cdf;
    EXPECT_EQ(6.0, Integration::IntegrateAdaptive(line, 0.0, 2.0, 0, 0, 1e-9, &cdf));
    ASSERT_EQ(1u, cdf.size());
    EXPECT_EQ(2.0, cdf[0].x);
    EXPECT_EQ(6.0, cdf[0].cdf);
}

TEST(Integration, CdfHoldsRunningSumsAtLeafRightEnds)
{
    const Function line = Plain([](double x) { return x; });
    std::vector<CdfEntry> cdf;
    Integration::IntegrateAdaptive(line, 0.0, 4.0, 2, 2, 1e-9, &cdf);
    // The integral of x from 0 is x^2 / 2. Depth 2 cuts 0..4 into four leaves of width 1, and each
    // entry pairs a leaf's right end with the area up to there, such as 4.5 at 3.
    const std::vector<CdfEntry> expected{{1.0, 0.5}, {2.0, 2.0}, {3.0, 4.5}, {4.0, 8.0}};
    ASSERT_EQ(expected.size(), cdf.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(expected[i].x, cdf[i].x) << i;
        EXPECT_DOUBLE_EQ(expected[i].cdf, cdf[i].cdf) << i;
    }
}

TEST(Integration, EqualMinimumAndMaximumDepthBuildAFullTree)
{
    const Function sine = Plain([](double x) { return std::sin(x); });
    std::vector<CdfEntry> cdf;
    // A tolerance of 0.5 would allow an early stop, but the minimum depth of 3 forces 2^3 = 8
    // equal leaves.
    const double area = Integration::IntegrateAdaptive(sine, 0.0, std::numbers::pi, 3, 3, 0.5, &cdf);
    ASSERT_EQ(8u, cdf.size());
    for (std::size_t i = 0; i < cdf.size(); ++i) {
        EXPECT_DOUBLE_EQ(std::numbers::pi * static_cast<double>(i + 1) / 8.0, cdf[i].x) << i;
    }
    EXPECT_DOUBLE_EQ(area, cdf.back().cdf);
    EXPECT_NEAR(2.0, area, 1e-4);
}

TEST(Integration, AdaptiveIntegralsOfKnownFunctions)
{
    struct Case {
        double (*f)(double);
        double xMin;
        double xMax;
        double expected;
    };
    const Case cases[] = {
        {[](double x) { return std::sin(x); }, 0.0, std::numbers::pi, 2.0},
        {[](double x) { return x * x * x; }, 0.0, 1.0, 0.25},
        {[](double x) { return std::exp(x); }, 0.0, 1.0, std::numbers::e - 1.0},
        {[](double x) { return 1.0 / x; }, 1.0, std::numbers::e, 1.0},
        {[](double x) { return std::sqrt(x); }, 0.0, 1.0, 2.0 / 3.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.expected, Integration::IntegrateAdaptive(Plain(c.f), c.xMin, c.xMax, 2, 24, 1e-12), 1e-8)
            << c.expected;
    }
}

TEST(Integration, RefinementStopsWhereHalvingNoLongerChangesTheArea)
{
    std::vector<CdfEntry> cdf;
    const Function cubic = Plain([](double x) { return x * x * x - x; });
    Integration::IntegrateAdaptive(cubic, -1.0, 3.0, 0, 20, 1e-12, &cdf);
    // Simpson's rule is exact for cubics, so the first halving changes nothing and the whole range
    // stays one leaf.
    EXPECT_EQ(1u, cdf.size());
    const Function kink = Plain([](double x) { return std::abs(x - 0.3); });
    Integration::IntegrateAdaptive(kink, 0.0, 1.0, 0, 12, 1e-9, &cdf);
    // Away from 0.3 the function is straight and needs no splitting, so only intervals around the
    // kink are refined. The leaf count stays far below the 4096 of a full tree of depth 12.
    EXPECT_GT(cdf.size(), 4u);
    EXPECT_LT(cdf.size(), 64u);
    // The area is two triangles, with legs of 0.3 and 0.7.
    EXPECT_NEAR(0.5 * 0.09 + 0.5 * 0.49, cdf.back().cdf, 1e-8);
}

TEST(Integration, DomainFormIntegratesOverTheEstimatedDomain)
{
    const ExponentialFunction density(2.0);
    std::vector<CdfEntry> cdf;
    const double area = Integration::IntegrateAdaptive(density, 64, 1e-6, 4, 20, &cdf);
    EXPECT_NEAR(1.0, area, 1e-5);
    EXPECT_DOUBLE_EQ(area, cdf.back().cdf);
    // The density is e^(-x/2) / 2, which falls below 1e-6 only near x = 26, so the estimated range
    // must reach beyond 20.
    EXPECT_GT(cdf.back().x, 20.0);
}

TEST(Integration, SimpsonAndIntervalText)
{
    // The first three arguments are the points and the last three the values there: 2/6 * (0 + 4*1
    // + 4) = 8/3.
    EXPECT_DOUBLE_EQ(8.0 / 3.0, Integration::IntegrateSimpson(0.0, 1.0, 2.0, 0.0, 1.0, 4.0));
    const Integration::Interval interval(0.0, 2.0, Plain([](double x) { return x * x; }));
    // An index of -1 marks a side without a child interval.
    EXPECT_EQ("Interval(0,1,2) y(0,1,4) area=2.6666666666666665 left=-1 right=-1", interval.ToString());
}
