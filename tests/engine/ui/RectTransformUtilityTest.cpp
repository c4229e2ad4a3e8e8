/*
 * Converts screen points to points on a rectangle and back, and checks the answers against
 * positions worked out by hand. A helper builds a canvas in overlay or camera mode and puts a
 * turned, scaled box on it, so that a swapped axis or a forgotten scale shows up in the numbers.
 * The first test sends the same probes through both modes with the camera the canvas gives for
 * events; the second turns and moves the box until there is no point to find.
 */
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/render/Camera.h"

namespace engine::test {
namespace {

class RectTransformUtilityTest : public UiTest {
protected:
    // A canvas in the given mode, with a 200 x 100 box right of the centre, turned a quarter
    // about z and scaled twice its size.
    RectTransform* BoxOnCanvas(RenderMode mode)
    {
        Canvas* canvas = AddCanvas("Canvas");
        if (mode == RenderMode::ScreenSpaceCamera) {
            GameObject* eye = GameObject::Create("Eye");
            eye->GetTransform()->SetPositionAndRotation({5, 1, -3}, Quaternion::Euler(10, 20, 0));
            canvas->renderMode = mode;
            canvas->worldCamera = eye->AddComponent<Camera>();
            canvas->planeDistance = 10;
        }
        Canvas::ForceUpdateCanvases();
        RectTransform* box = AddBox("Box", canvas->GetTransform(), {300, 0}, {200, 100});
        box->SetLocalRotation(Quaternion::Euler(0, 0, 90));
        box->SetLocalScale({2, 2, 2});
        return box;
    }
};

TEST_F(RectTransformUtilityTest, ScreenPointsMapToTheSameLocalPointInBothCanvasModes)
{
    struct Probe {
        Vector2 screen;
        Vector2 local;
        bool inside;
    };
    // The box's centre is at (840, 960); its local x runs up the screen, its local y to the left.
    const Probe probes[] = {
        {{840, 960}, {0, 0}, true},     {{840, 1140}, {90, 0}, true}, {{760, 960}, {0, 40}, true},
        {{840, 1180}, {110, 0}, false}, {{938, 960}, {0, -49}, true}, {{960, 960}, {0, -60}, false},
    };
    // The scale of 2 halves each screen offset, and the box reaches 100 along its x and 50 along
    // its y. So 180 pixels up is local x 90, inside, while 220 pixels up is 110, outside.
    for (RenderMode mode : {RenderMode::ScreenSpaceOverlay, RenderMode::ScreenSpaceCamera}) {
        RectTransform* box = BoxOnCanvas(mode);
        const Camera* camera = Canvas::Of(*box)->EventCamera();
        EXPECT_EQ(camera != nullptr, mode == RenderMode::ScreenSpaceCamera);
        for (const Probe& probe : probes) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << static_cast<int>(mode) << " at " << probe.screen.x << ", " << probe.screen.y);
            Vector2 local;
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, probe.screen, camera, local));
            EXPECT_TRUE(Near(local, probe.local, 0.01f));
            EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*box, probe.screen, camera), probe.inside);
            Vector3 world;
            ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*box, probe.screen, camera, world));
            // Projected back, the world point must land on its probe, even for probes outside the
            // box: the plane goes on past the edges.
            EXPECT_TRUE(Near(RectTransformUtility::WorldToScreenPoint(camera, world), probe.screen, 0.01f));
        }
        DestroyImmediate(Canvas::Of(*box)->GetGameObject());
    }
}

TEST_F(RectTransformUtilityTest, APlaneSeenEdgeOnOrBehindTheCameraGivesNoPoint)
{
    RectTransform* box = BoxOnCanvas(RenderMode::ScreenSpaceOverlay);
    // Turned a quarter about y, the plane runs along the view direction, so no single point of it
    // lies under the screen point.
    box->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    Vector2 local;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {840, 960}, nullptr, local));
    box->SetLocalRotation(Quaternion::identity);
    // The box is still centred on (840, 960), so only its depth can keep the point from being
    // inside.
    box->SetLocalPosition({300, 0, -200});
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*box, {840, 960}, nullptr));
}

} // namespace
} // namespace engine::test
