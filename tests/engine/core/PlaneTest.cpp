/*
 * Checks ray hits and point queries on planes built in two ways, from a normal with a point and
 * from three points.
 */
#include "engine/core/Plane.h"

#include <gtest/gtest.h>

#include "MathExpect.h"

using engine::Plane;
using engine::Ray;
using engine::Vector3;

TEST(Plane, RaycastHitsAheadAndRefusesParallelAndBehind)
{
    // The normal is scaled to unit length, so the factor 3 has no effect: the plane is y = 1, and
    // a drop from y = 5 measures 4.
    const Plane ground(Vector3::up * 3, Vector3(0, 1, 0));
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // Distances run along the unit direction, so the diagonal ray needs 4 * sqrt(2). A miss still
    // sets enter: 0 when parallel, the negative distance when the plane lies behind.
    const Case cases[] = {
        {Ray({0, 5, 0}, Vector3::down), true, 4},
        {Ray({0, 5, 0}, {0, -1, 1}), true, 4 * 1.4142135f},
        {Ray({0, -2, 0}, Vector3::up), true, 3}, // from the back side
        {Ray({0, 5, 0}, Vector3::forward), false, 0},
        {Ray({0, 5, 0}, Vector3::up), false, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.ray.origin << " along " << c.ray.Direction());
        // A value no case expects, so a Raycast that leaves enter untouched fails.
        float enter = 99.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
        if (c.hit) {
            EXPECT_NEAR(ground.GetDistanceToPoint(c.ray.GetPoint(enter)), 0.0f, 1e-5f);
        }
    }
}

TEST(Plane, DistanceSideAndClosestPoint)
{
    // Counter-clockwise seen from above in this left-handed frame gives a downward normal.
    const Plane plane({0, 2, 0}, {1, 2, 0}, {0, 2, 1});
    EXPECT_TRUE(Near(plane.normal, Vector3::down));
    EXPECT_FLOAT_EQ(plane.GetDistanceToPoint({5, 7, 5}), -5.0f);
    EXPECT_FALSE(plane.GetSide({5, 7, 5}));
    EXPECT_TRUE(plane.GetSide({0, 0, 0}));
    EXPECT_TRUE(Near(plane.ClosestPointOnPlane({5, 7, -1}), {5, 2, -1}));
}
