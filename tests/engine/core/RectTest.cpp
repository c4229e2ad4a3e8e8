/*
 * Pins down which edges count as inside a Rect and which contacts count as overlap, using small
 * rectangles whose corners are easy to trace.
 */
#include "engine/core/Rect.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vector2;

TEST(Rect, ContainsIncludesTheMinEdgesAndExcludesTheMaxEdges)
{
    const Rect rect(1, 2, 3, 4);
    struct Case {
        Vector2 point;
        bool inside;
    };
    // Rect(1, 2, 3, 4) spans x 1 to 4 and y 2 to 6, so these points sit on or just beside its
    // edges.
    const Case cases[] = {{{1, 2}, true},   {{3.999f, 5.999f}, true}, {{4, 3}, false},
                          {{2, 6}, false},  {{0.999f, 3}, false},     {{2.5f, 4}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
}

TEST(Rect, OverlapsNeedsSharedAreaAndMinMaxRectSpansTheCorners)
{
    const Rect rect = Rect::MinMaxRect(0, 0, 2, 2);
    EXPECT_EQ(rect, Rect(0, 0, 2, 2));
    EXPECT_TRUE(rect.Overlaps(Rect(1.5f, 1.5f, 2, 2)));
    EXPECT_FALSE(rect.Overlaps(Rect(2, 0, 1, 1)));
    EXPECT_TRUE(rect.Center().Equals({1, 1}));
}
