/*
 * Checks how rects are placed from anchors, pivot, position and size, and how they react when the
 * screen, the parent or the transform changes. Expected corners are worked out by hand from the
 * anchor point in the parent plus the offset. Canvas tests must update the canvases after setting
 * a screen size, before reading corners. The remaining tests use rects without a canvas and check
 * that changes show up on the next read.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::test {
namespace {

class RectTransformLayoutTest : public UiTest {};

// Counts its size-changed callbacks.
class SizeWatcher : public UIBehaviour {
public:
    int changes = 0;

protected:
    void OnRectTransformDimensionsChange() override { ++changes; }
};

struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Bottom-left and top-right world corners, in pixels, on each screen.
    Vector2 portraitMin, portraitMax, tallMin, tallMax;
};

TEST_F(RectTransformLayoutTest, AnchorsAndPivotPlaceTheRectOnTwoScreens)
{
    // The second screen is 720 x 1560: scale 2/3 to match the width, so 1080 x 2340 units.
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
         {440, 910}, {640, 1010}, {293.333f, 746.667f}, {426.667f, 813.333f}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40},
         {20, 20}, {1060, 1900}, {13.333f, 13.333f}, {706.667f, 1546.667f}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50},
         {20, 1840}, {120, 1890}, {13.333f, 1506.667f}, {80, 1540}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 200},
         {0, 10}, {1080, 210}, {0, 6.667f}, {720, 140}},
        {"right edge, pivot off centre", {1, 0.5f}, {1, 0.5f}, {1, 0}, {-10, 0}, {300, 400},
         {770, 960}, {1070, 1360}, {513.333f, 780}, {713.333f, 1046.667f}},
    };
    Canvas* canvas = AddCanvas("Canvas");
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rect =
            AddRect(c.name, canvas->GetTransform(), c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);

        // Set again for each case, because the previous one left the second screen size behind.
        DeviceInfo::Current().SetScreenSize(1080, 1920);
        Canvas::ForceUpdateCanvases();
        EXPECT_TRUE(Near(rect->GetWorldCorners()[0], c.portraitMin));
        EXPECT_TRUE(Near(rect->GetWorldCorners()[2], c.portraitMax));

        DeviceInfo::Current().SetScreenSize(720, 1560);
        Canvas::ForceUpdateCanvases();
        EXPECT_TRUE(Near(rect->GetWorldCorners()[0], c.tallMin));
        EXPECT_TRUE(Near(rect->GetWorldCorners()[2], c.tallMax));
        // Changing the screen moves the corners but must leave the anchored position as it was
        // set.
        EXPECT_TRUE(Near(rect->AnchoredPosition(), c.anchoredPosition));
    }
}

TEST_F(RectTransformLayoutTest, AnEmptyScreenGivesAnEmptyCanvasAndNoNaN)
{
    Canvas* canvas = AddCanvas("Canvas");
    RectTransform* stretched = AddRect("Stretched", canvas->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    DeviceInfo::Current().SetScreenSize(0, 0);
    Canvas::ForceUpdateCanvases();
    // Matching a width of 0 would give a scale of 0, and dividing the screen size by it would give
    // NaN. The scale is expected to be 1 instead.
    EXPECT_EQ(canvas->scaleFactor, 1.0f);
    EXPECT_TRUE(Near(stretched->GetWorldCorners()[0], {0, 0}));
    EXPECT_TRUE(Near(stretched->GetWorldCorners()[2], {0, 0}));
}

TEST_F(RectTransformLayoutTest, SizeChangedFiresOncePerChangeAlsoForChildrenThatFollow)
{
    RectTransform* parent = AddBox("Parent", nullptr, {}, {400, 300});
    RectTransform* stretched = AddRect("Stretched", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20});
    RectTransform* fixed = AddBox("Fixed", parent, {}, {50, 50});
    auto* parentWatcher = parent->GetGameObject()->AddComponent<SizeWatcher>();
    auto* stretchedWatcher = stretched->GetGameObject()->AddComponent<SizeWatcher>();
    auto* fixedWatcher = fixed->GetGameObject()->AddComponent<SizeWatcher>();

    parent->SetSizeDelta({500, 300});
    // The stretched child goes from 380 to 480 wide along with its parent, while the fixed one
    // keeps its 50 x 50 and isn't told.
    EXPECT_EQ(parentWatcher->changes, 1);
    EXPECT_EQ(stretchedWatcher->changes, 1);
    EXPECT_EQ(fixedWatcher->changes, 0);

    // Setting the same size, moving and changing the pivot all leave the size alone, so none of
    // them counts.
    parent->SetSizeDelta({500, 300});
    parent->SetAnchoredPosition({30, 40});
    parent->SetPivot({0, 0});
    EXPECT_EQ(parentWatcher->changes, 1);
    EXPECT_EQ(stretchedWatcher->changes, 1);

    stretchedWatcher->SetEnabled(false);
    parent->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    EXPECT_EQ(parentWatcher->changes, 2);
    // The disabled watcher isn't called, yet its rect still follows the parent: 100 less 20 gives
    // a height of 80.
    EXPECT_EQ(stretchedWatcher->changes, 1);
    EXPECT_EQ(stretched->GetRect().Size(), Vector2(480, 80));
}

TEST_F(RectTransformLayoutTest, MovesThroughTheTransformAndNewParentsAreTakenIn)
{
    // Left spans (-300, 0) to (-100, 200) and Right spans (-100, -400) to (300, 0). Their pivots
    // lie in opposite corners, so mixing up pivot and anchor would show in the results.
    RectTransform* left = AddRect("Left", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-300, 0}, {200, 200});
    RectTransform* right = AddRect("Right", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {300, 0}, {400, 400});
    RectTransform* item = AddRect("Item", left, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {20, 20});
    EXPECT_TRUE(Near(item->GetWorldCorners()[0], {-120, 180}));

    item->SetLocalPosition({0, 0, 5});
    // Local position counts from the parent's pivot, here its bottom-left corner. The anchor is at
    // (200, 200) from there, so local (0, 0) is anchored (-200, -200).
    EXPECT_TRUE(Near(item->AnchoredPosition(), {-200, -200}));

    // Without keeping the world position, the anchored position is carried over and the item moves
    // to Right's corner: (300, 0) - (200, 200) puts its centre at (100, -200).
    item->SetParent(right, false);
    EXPECT_TRUE(Near(item->AnchoredPosition(), {-200, -200}));
    EXPECT_TRUE(Near(item->GetWorldCorners()[0], {90, -210}));

    item->SetParent(left, true);
    EXPECT_TRUE(Near(item->GetWorldCorners()[0], {90, -210}));
    // This time the world position is kept and the anchored one recomputed: from Left's corner
    // (-100, 200) to the centre (100, -200) is (200, -400). The depth of 5 survives both moves.
    EXPECT_TRUE(Near(item->AnchoredPosition(), {200, -400}));
    EXPECT_EQ(item->LocalPosition().z, 5.0f);
}

TEST_F(RectTransformLayoutTest, ANewParentIsTakenInBeforeTheTransformIsReadAgain)
{
    RectTransform* left = AddRect("Left", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-300, 0}, {200, 200});
    RectTransform* right = AddRect("Right", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {300, 0}, {400, 400});
    RectTransform* item = AddRect("Item", left, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {20, 20});
    RectTransform* stretched = AddRect("Stretched", left, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    int resized = 0;
    stretched->DimensionsChanged().Subscribe([&] { ++resized; });

    // Both parents change before anything is read, so the reads below must themselves see the new
    // parent.
    item->SetParent(right, false);
    stretched->SetParent(right, false);
    EXPECT_TRUE(Near(item->Position(), {290, -10}));
    // Right's pivot and the item's anchor are the same corner, so the local and anchored positions
    // agree.
    EXPECT_TRUE(Near(item->LocalPosition(), {-10, -10}));
    EXPECT_TRUE(Near(stretched->Position(), {100, -200}));
    // Stretched grows from 200 x 200 to 400 x 400, one change for the whole move.
    EXPECT_EQ(1, resized);
}

} // namespace
} // namespace engine::test
