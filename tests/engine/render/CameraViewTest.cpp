/*
 * Checks the camera's mathematics without rendering: mapping points between world, screen and
 * viewport, building rays through screen points, and projecting the clip planes. Two helpers build
 * a perspective and an orthographic view with round proportions, so the expected values can be
 * worked out by hand. The point cases run in both directions, so a mapping and its inverse are
 * held to the same numbers.
 */
#include "engine/render/CameraView.h"

#include "engine/core/MathExpect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// 90 degrees vertically on a 2:1 screen: at depth d the view is 2d high and 4d wide.
CameraView PerspectiveAt(const Vector3& position, const Quaternion& rotation)
{
    CameraView view;
    // Half of 90 degrees has a tangent of 1, so the view reaches as far up as it is deep.
    view.fieldOfView = 90.0f;
    view.nearClipPlane = 0.5f;
    view.position = position;
    view.rotation = rotation;
    view.pixelRect = {0, 0, 320, 160};
    return view;
}

// Ten units high and twenty wide on a 200x100 screen.
CameraView OrthographicAt(const Vector3& position)
{
    CameraView view;
    view.orthographic = true;
    // Half the height; the width follows from the 2:1 pixel rectangle.
    view.orthographicSize = 5.0f;
    view.nearClipPlane = 1.0f;
    view.position = position;
    view.pixelRect = {0, 0, 200, 100};
    return view;
}

struct PointCase {
    const char* what;
    CameraView view;
    Vector3 world;
    // The z of both screen and viewport points is the distance along the view direction in world
    // units, not a normalised depth.
    Vector3 screen;
    Vector3 viewport;
};

TEST(CameraView, MapsWorldPointsToScreenAndViewportAndBack)
{
    CameraView rightHalf = PerspectiveAt({0, 0, -10}, Quaternion::identity);
    // Screen points include the rectangle's origin while viewport points are relative to it: 0.75
    // across becomes 160 + 0.75 * 160 = 280.
    rightHalf.pixelRect = {160, 0, 160, 160};
    // In the second case the point is 10 deep, where the view is 40 wide and 20 high. So x is 0.5
    // + 10 / 40 = 0.75 and y is 0.5 + 5 / 20 = 0.75, which on 320x160 pixels gives (240, 120).
    const PointCase cases[] = {
        {"centre", PerspectiveAt({0, 0, -10}, Quaternion::identity), {0, 0, 0}, {160, 80, 10}, {0.5f, 0.5f, 10}},
        {"up and right", PerspectiveAt({0, 0, -10}, Quaternion::identity), {10, 5, 0}, {240, 120, 10},
         {0.75f, 0.75f, 10}},
        {"behind the screen's left edge", PerspectiveAt({0, 0, -10}, Quaternion::identity), {-40, 0, 10},
         {0, 80, 20}, {0, 0.5f, 20}},
        // Turned to look along -x, its right is +z.
        {"turned", PerspectiveAt({10, 0, 0}, Quaternion::Euler(0, -90, 0)), {0, -5, 5}, {200, 40, 10},
         {0.625f, 0.25f, 10}},
        // Square viewport on the right half: 10 units each way at depth 10.
        {"in a viewport", rightHalf, {5, -5, 0}, {280, 40, 10}, {0.75f, 0.25f, 10}},
        {"orthographic", OrthographicAt({1, 2, -5}), {6, 4.5f, 3}, {150, 75, 8}, {0.75f, 0.75f, 8}},
        {"orthographic, depth does not shrink", OrthographicAt({1, 2, -5}), {-9, -3, 95}, {0, 0, 100}, {0, 0, 100}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Near(c.view.WorldToScreenPoint(c.world), c.screen, 1e-3f));
        EXPECT_TRUE(Near(c.view.WorldToViewportPoint(c.world), c.viewport, 1e-5f));
        EXPECT_TRUE(Near(c.view.ScreenToWorldPoint(c.screen), c.world, 1e-4f));
        EXPECT_TRUE(Near(c.view.ViewportToWorldPoint(c.viewport), c.world, 1e-4f));
    }
}

TEST(CameraView, ScreenRaysStartOnTheNearPlane)
{
    const CameraView perspective = PerspectiveAt({0, 0, -10}, Quaternion::identity);
    // Through the point half way to the top-right corner: (1, 0.5) across for each unit deep.
    const Ray diagonal = perspective.ScreenPointToRay({240, 120, 123});
    // The near plane is 0.5 deep, so the ray starts at half of (1, 0.5, 1) from the camera. The
    // 123 given as the point's z has no effect.
    EXPECT_TRUE(Near(diagonal.origin, {0.5f, 0.25f, -9.5f}));
    EXPECT_TRUE(Near(diagonal.Direction(), Vector3(1, 0.5f, 1).Normalized()));

    const CameraView turned = PerspectiveAt({10, 0, 0}, Quaternion::Euler(0, -90, 0));
    const Ray centre = turned.ViewportPointToRay({0.5f, 0.5f, 0});
    EXPECT_TRUE(Near(centre.origin, {9.5f, 0, 0}));
    EXPECT_TRUE(Near(centre.Direction(), Vector3::left));

    const CameraView orthographic = OrthographicAt({1, 2, -5});
    const Ray straight = orthographic.ScreenPointToRay({150, 75, 0});
    // Orthographic rays are parallel, so the point shifts the origin and not the direction: 5
    // right and 2.5 up from the camera, and 1 forward to the near plane.
    EXPECT_TRUE(Near(straight.origin, {6, 4.5f, -4}));
    EXPECT_TRUE(Near(straight.Direction(), Vector3::forward));
}

TEST(CameraView, ProjectsTheClipPlanesToTheDepthRange)
{
    // The first view is both moved and turned, so a wrong order in the combined matrix would show.
    const CameraView views[] = {PerspectiveAt({3, 1, 2}, Quaternion::Euler(20, 30, 0)), OrthographicAt({1, 2, -5})};
    for (const CameraView& view : views) {
        const Matrix4x4 worldToClip = view.ProjectionMatrix() * view.WorldToCameraMatrix();
        const Vector3 nearCentre = view.position + view.Forward() * view.nearClipPlane;
        const Vector3 farCentre = view.position + view.Forward() * view.farClipPlane;
        // The near plane maps to -1 and the far plane to 1. For the perspective view this holds
        // only after the division by w.
        EXPECT_NEAR(worldToClip.MultiplyPoint(nearCentre).z, -1.0f, 1e-4f);
        EXPECT_NEAR(worldToClip.MultiplyPoint(farCentre).z, 1.0f, 1e-3f);
    }
}

} // namespace
} // namespace engine
