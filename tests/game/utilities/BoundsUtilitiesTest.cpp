/*
 * Checks helpers that merge and scale axis-aligned boxes and intersect them with a ray. Boxes are
 * written as corner pairs for readability but compared by centre and extents, within a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/Ray.h"
#include "game/utilities/BoundsUtilities.h"
#include "engine/core/MathExpect.h"

using engine::Bounds;
using engine::Ray;
using engine::Vector3;
using Utilities::BoundsUtilities;

namespace {

Bounds Box(const Vector3& min, const Vector3& max)
{
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

testing::AssertionResult SameBox(const Bounds& actual, const Bounds& expected)
{
    // Returns the failed comparison with a note on which half differed, so a test's message tells
    // a misplaced box from a wrongly sized one.
    auto center = Near(actual.center, expected.center);
    if (!center) {
        return center << " (centre)";
    }
    auto extents = Near(actual.extents, expected.extents);
    return extents ? extents : extents << " (extents)";
}

void ExpectParameter(float expected, float actual, const char* name)
{
    // Two equal infinities differ by NaN, which a tolerance check would reject, so infinite values
    // are compared exactly.
    if (std::isinf(expected)) {
        EXPECT_EQ(expected, actual) << name;
    } else {
        EXPECT_NEAR(expected, actual, 1e-5f) << name;
    }
}

} // namespace

TEST(BoundsUtilities, MergeGivesTheSmallestBoxHoldingBoth)
{
    const Bounds unit = Box({0, 0, 0}, {1, 1, 1});
    const Bounds merged = BoundsUtilities::MergeBounds(unit, Box({2, 2, 2}, {3, 3, 3}));
    EXPECT_TRUE(SameBox(merged, Box({0, 0, 0}, {3, 3, 3})));
    EXPECT_TRUE(Near(merged.center, {1.5f, 1.5f, 1.5f}));
    // When one box already contains the other, the result is the larger one unchanged.
    EXPECT_TRUE(
        SameBox(BoundsUtilities::MergeBounds(Box({-1, -1, -1}, {4, 4, 4}), unit), Box({-1, -1, -1}, {4, 4, 4})));

    // The point form reaches 0.5 either way from the point: x runs from 2.5 to 3.5 and stretches
    // the box, while y and z cover 0 to 1 and change nothing.
    const Bounds grown = BoundsUtilities::MergeBounds(unit, Vector3(3, 0.5f, 0.5f), 0.5f);
    EXPECT_TRUE(SameBox(grown, Box({0, 0, 0}, {3.5f, 1, 1})));
}

TEST(BoundsUtilities, MergeOfASequenceFoldsFromTheFirst)
{
    const std::vector<Bounds> boxes = {Box({0, 0, 0}, {1, 1, 1}), Box({-2, 0, 0}, {0, 1, 1}),
                                       Box({0, 0, 5}, {1, 1, 6})};
    EXPECT_TRUE(SameBox(BoundsUtilities::MergeBounds(boxes),
                        BoundsUtilities::MergeBounds(BoundsUtilities::MergeBounds(boxes[0], boxes[1]), boxes[2])));
    // A single box comes back as it is, not merged with an empty box at the origin, which would
    // stretch it.
    EXPECT_TRUE(SameBox(BoundsUtilities::MergeBounds(std::vector<Bounds>{boxes[1]}), boxes[1]));
    // An empty sequence has no first box to start from and throws.
    EXPECT_THROW(BoundsUtilities::MergeBounds(std::vector<Bounds>{}), engine::ProgrammingError);
}

TEST(BoundsUtilities, ScaleMultipliesTheSizeAroundTheCentre)
{
    // The centre (1, 2, 3) stays put. The size (2, 4, 6) becomes (4, 2, 6), so x runs from -1 to 3
    // and y from 1 to 3.
    const Bounds scaled = BoundsUtilities::Scale(Box({0, 0, 0}, {2, 4, 6}), {2, 0.5f, 1});
    EXPECT_TRUE(SameBox(scaled, Box({-1, 1, 0}, {3, 3, 6})));
}

TEST(BoundsUtilities, RayHitGivesEntryAndExitInDirectionMultiples)
{
    const Bounds box = Box({-1, -1, -1}, {1, 1, 1});
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float nearT;
        float farT;
    };
    // The ray counts as a full line, so a box behind the origin is still a hit, with negative
    // values. Results are measured along a unit direction: the diagonal enters after (2, 2, 0), a
    // distance of 2.828. Running exactly along a face is a miss on either side. Without a
    // direction, an origin inside the box hits over an unlimited range.
    const Case cases[] = {
        {"towards the box", Ray({-5, 0, 0}, {1, 0, 0}), true, 4, 6},
        {"passing beside it", Ray({-5, 3, 0}, {1, 0, 0}), false, 0, 0},
        {"box behind the origin", Ray({5, 0, 0}, {1, 0, 0}), true, -6, -4},
        {"from inside", Ray({0, 0, 0}, {0, 0, 1}), true, -1, 1},
        {"diagonal", Ray({-3, -3, 0}, {1, 1, 0}), true, 2.828427f, 5.656854f},
        {"parallel on a face plane", Ray({-5, 1, 0}, {1, 0, 0}), false, 0, 0},
        {"parallel on the other face plane", Ray({-5, -1, 0}, {1, 0, 0}), false, 0, 0},
        {"no direction, origin inside", Ray({0.5f, 0, 0}, {0, 0, 0}), true, -inf, inf},
        {"no direction, origin outside", Ray({3, 0, 0}, {0, 0, 0}), false, 0, 0},
    };
    for (const Case& c : cases) {
        BoundsUtilities::RayIntersectionInfo result;
        // Filled with a value no case expects, which shows that a miss also writes both results
        // and sets them to 0.
        result.Near = 99.0f;
        result.Far = 99.0f;
        EXPECT_EQ(c.hit, BoundsUtilities::TryHitRayIntersection(box, c.ray, result)) << c.name;
        ExpectParameter(c.nearT, result.Near, c.name);
        ExpectParameter(c.farT, result.Far, c.name);
    }
}
