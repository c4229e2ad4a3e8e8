/*
 * Checks axis-aligned box arithmetic: growing, clamping, containment, overlap and ray entry. Boxes
 * are built from a centre and a full size, so size 2 around the origin spans -1 to 1.
 */
#include "engine/core/Bounds.h"

#include <gtest/gtest.h>

#include "MathExpect.h"

using engine::Bounds;
using engine::Ray;
using engine::Vector3;

TEST(Bounds, EncapsulateGrowsToCoverPointsAndBoxes)
{
    Bounds b(Vector3::zero, {2, 2, 2});
    b.Encapsulate(Vector3(3, 0, -2));
    EXPECT_TRUE(Near(b.Min(), {-1, -1, -2}));
    EXPECT_TRUE(Near(b.Max(), {3, 1, 1}));
    // This box spans 4.5 to 5.5 in y, so only the upper y limit moves. The range -1 to 5.5 then
    // has its centre at 2.25.
    b.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_TRUE(Near(b.Max(), {3, 5.5f, 1}));
    EXPECT_TRUE(Near(b.center, {1, 2.25f, -0.5f}));
    b.Encapsulate(Vector3(0, 0, 0));
    EXPECT_TRUE(Near(b.Size(), {4, 6.5f, 3}));
    // Expand adds to the full size, half on each side: 4 becomes 5.
    b.Expand(1);
    EXPECT_TRUE(Near(b.Size(), {5, 7.5f, 4}));
}

TEST(Bounds, ClosestPointClampsOutsidePointsAndKeepsInsideOnes)
{
    const Bounds b({1, 1, 1}, {2, 2, 2});
    EXPECT_TRUE(b.ClosestPoint({5, 1.5f, -3}).Equals({2, 1.5f, 0}));
    EXPECT_TRUE(b.ClosestPoint({0.5f, 1.5f, 1}).Equals({0.5f, 1.5f, 1}));
    // The box spans 0 to 2, and points on its faces count as inside.
    EXPECT_TRUE(b.Contains({2, 2, 2}));
    EXPECT_FALSE(b.Contains({2.001f, 2, 2}));
    // Boxes that only touch, here at x = 2, still intersect.
    EXPECT_TRUE(b.Intersects(Bounds({3, 1, 1}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({3.5f, 1, 1}, {2, 2, 2})));
}

TEST(Bounds, IntersectRayGivesTheEntryDistance)
{
    const Bounds b(Vector3::zero, {2, 2, 2});
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    // The diagonal ray moves 2 along each axis to reach the corner, hence 2 times the root of 3.
    // From inside, the entry lies behind the origin: -1 - 0.5 = -1.5.
    const Case cases[] = {
        {Ray({0, 0, -5}, Vector3::forward), true, 4},
        {Ray({0.5f, 0.5f, -5}, Vector3::forward), true, 4}, // axis-parallel, inside two slabs
        {Ray({0, 3, -5}, Vector3::forward), false, 0},      // axis-parallel, outside a slab
        {Ray({-3, -3, -3}, {1, 1, 1}), true, 2 * 1.7320508f},
        {Ray({0, 0, -5}, Vector3::back), false, 0},         // box behind
        {Ray({0, 0, 0.5f}, Vector3::forward), true, -1.5f}, // origin inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.ray.origin << " along " << c.ray.Direction());
        float distance = 0.0f;
        ASSERT_EQ(b.IntersectRay(c.ray, distance), c.hit);
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f);
        }
    }
}
