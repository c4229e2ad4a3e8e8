/*
 * Checks the 2D box geometry and the circle against box overlap test, which compares the circle's
 * radius with the distance from its centre to the nearest point of the box.
 */
#include <gtest/gtest.h>

#include "game/utilities/Ostrel/Box2D.h"
#include "game/utilities/Ostrel/Intersection2D.h"
#include "game/utilities/Ostrel/Sphere2D.h"

using engine::Vector2;
using Ostrel::Box2D;
using Ostrel::Intersection2D;
using Ostrel::Sphere2D;

TEST(Box2D, CornersAndExtentsComeFromCentreAndSize)
{
    const Box2D box(Vector2(1, 2), Vector2(4, 6));
    EXPECT_TRUE(Vector2(2, 3).Equals(box.Extents()));
    EXPECT_TRUE(Vector2(-1, -1).Equals(box.Min()));
    EXPECT_TRUE(Vector2(3, 5).Equals(box.Max()));
    // The origin here is the minimum corner: (-1, -1) plus half of (4, 6) gives the centre (1, 2).
    const Box2D fromOrigin = Box2D::CreateFromOrigin(Vector2(-1, -1), Vector2(4, 6));
    EXPECT_TRUE(box.Center.Equals(fromOrigin.Center));
}

TEST(Intersection2D, CircleMeetsBoxWhenItReachesTheNearestPoint)
{
    const Box2D box(Vector2(0, 0), Vector2(2, 2));
    struct Case {
        const char* name;
        Sphere2D sphere;
        bool expected;
    };
    // Touching counts as meeting. The nearest corner to (2, 2) is (1, 1), about 1.4142 away, so a
    // radius of 1.415 reaches it and 1.4 does not.
    const Case cases[] = {
        {"centre inside", Sphere2D(Vector2(0.5f, -0.5f), 0.01f), true},
        {"touching a side", Sphere2D(Vector2(2, 0), 1.0f), true},
        {"short of a side", Sphere2D(Vector2(2, 0), 0.999f), false},
        {"near a corner", Sphere2D(Vector2(2, 2), 1.415f), true},
        {"short of a corner", Sphere2D(Vector2(2, 2), 1.4f), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, Intersection2D::IsIntersection(box, c.sphere)) << c.name;
    }
}
