/*
 * Builds small canvas trees and checks the flat list of commands that draws them: their order,
 * mask depth and clip. The first two tests build the list and compare it as text through Steps,
 * then look at single commands by index. The last one leaves the list aside and asks graphics
 * directly whether a point hits them, since masks must limit touches as they limit drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SortingLayer.h"

namespace engine::test {
namespace {

using Step = CanvasDrawList::Step;

// Writes each command as "push Name@depth", "pop Name@depth" or, for a plain draw, "Name@depth",
// so that a whole list compares in one line.
std::vector<std::string> Steps(const CanvasDrawList& list)
{
    std::vector<std::string> steps;
    for (const CanvasDrawList::Command& command : list.Commands()) {
        const char* prefix = command.step == Step::Draw ? "" : command.step == Step::PushMask ? "push " : "pop ";
        steps.push_back(prefix + command.graphic->GetGameObject()->Name() + "@" + std::to_string(command.maskDepth));
    }
    return steps;
}

class CanvasDrawListTest : public UiTest {};

TEST_F(CanvasDrawListTest, CanvasesDrawBySortingLayerThenOrderAndGraphicsInTreeOrder)
{
    SortingLayer::Add("Front");
    Canvas* front = AddCanvas("Front");
    // Front is created first and keeps a lower order than Late, yet draws after it: the layer
    // outranks the order, and the order counts only within a layer.
    front->sortingLayerName = "Front";
    AddGraphic("F", front->GetTransform(), Vector2::zero, {10, 10});
    Canvas* late = AddCanvas("Late");
    late->sortingOrder = 2;
    AddGraphic("L", late->GetTransform(), Vector2::zero, {10, 10});
    Canvas* early = AddCanvas("Early");
    Graphic* parent = AddGraphic("E1", early->GetTransform(), Vector2::zero, {10, 10});
    AddGraphic("E2", parent->GetTransform(), Vector2::zero, {10, 10});
    AddGraphic("E3", early->GetTransform(), Vector2::zero, {10, 10});
    // A nested canvas that overrides sorting draws on its own, after the one in front.
    GameObject* popup = AddBox("Popup", parent->GetTransform(), Vector2::zero, {10, 10})->GetGameObject();
    Canvas* nested = popup->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingLayerName = "Front";
    nested->sortingOrder = 1;
    AddGraphic("P", popup->GetTransform(), Vector2::zero, {10, 10});
    // Neither a disabled graphic nor an inactive object draws.
    AddGraphic("Off", early->GetTransform(), Vector2::zero, {10, 10})->SetEnabled(false);
    AddGraphic("Hidden", early->GetTransform(), Vector2::zero, {10, 10})->GetGameObject()->SetActive(false);

    CanvasDrawList list;
    list.Build(nullptr);
    // The tree is walked parent first, so E2 comes between its parent E1 and E1's sibling E3. P
    // sits below E1 in the tree but leaves that sequence, because its canvas sorts by itself.
    EXPECT_EQ(Steps(list), (std::vector<std::string>{"E1@0", "E2@0", "E3@0", "L@0", "F@0", "P@0"}));
}

TEST_F(CanvasDrawListTest, MasksWrapWhatLiesBelowThemAndRectMasksClipIt)
{
    Canvas* canvas = AddCanvas("Canvas");
    Graphic* outer = AddGraphic("Outer", canvas->GetTransform(), Vector2::zero, {100, 100});
    // The mask still wraps its children; only the flag on its push command tells that its own
    // graphic is not to be shown.
    outer->GetGameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Graphic* inner = AddGraphic("Inner", outer->GetTransform(), Vector2::zero, {50, 50});
    inner->GetGameObject()->AddComponent<Mask>();
    inner->GetGameObject()->AddComponent<RectMask2D>();
    AddGraphic("Deep", inner->GetTransform(), Vector2::zero, {10, 10});
    AddGraphic("After", canvas->GetTransform(), Vector2::zero, {10, 10});
    // A mask whose graphic is off masks nothing.
    Graphic* idle = AddGraphic("Idle", canvas->GetTransform(), Vector2::zero, {10, 10});
    idle->GetGameObject()->AddComponent<Mask>();
    idle->SetEnabled(false);
    AddGraphic("Free", idle->GetTransform(), Vector2::zero, {10, 10});

    CanvasDrawList list;
    list.Build(nullptr);
    // A mask's graphic appears as a push and a pop, not as a draw. Both carry the depth outside
    // the mask, so Inner is pushed and popped at 1 while Deep, within both masks, has 2.
    EXPECT_EQ(Steps(list), (std::vector<std::string>{"push Outer@0", "push Inner@1", "Deep@2", "pop Inner@1",
                                                     "pop Outer@0", "After@0", "Free@0"}));
    EXPECT_TRUE(list.HasMasks());
    EXPECT_FALSE(list.Commands()[0].showMaskGraphic);
    ASSERT_EQ(list.Clips().size(), 1u);
    EXPECT_EQ(list.Clips()[0].rect, RectOf(inner));
    // The clip is an index into Clips, with -1 for none. Command 1 is the push of Inner, so a rect
    // mask clips the graphic on its own object too; command 5 is After, outside both masks.
    EXPECT_EQ(list.Commands()[1].clip, 0);
    EXPECT_EQ(list.Commands()[2].clip, 0);
    EXPECT_EQ(list.Commands()[5].clip, -1);
}

TEST_F(CanvasDrawListTest, HitsOutsideAMaskPassThroughToWhatIsBehind)
{
    AddEventSystem();
    Canvas* canvas = AddRaycastCanvas("Canvas");
    Graphic* behind = AddGraphic("Behind", canvas->GetTransform(), Vector2::zero, {1080, 1920});
    for (const bool stencil : {true, false}) {
        SCOPED_TRACE(stencil ? "Mask" : "RectMask2D");
        // A 200 x 200 view at the centre (440..640 across) with a child reaching 100 units past it.
        Graphic* view = AddGraphic("View", canvas->GetTransform(), Vector2::zero, {200, 200});
        if (stencil) {
            view->GetGameObject()->AddComponent<Mask>();
        } else {
            view->GetGameObject()->AddComponent<RectMask2D>();
        }
        Graphic* child = AddGraphic("Child", view->GetTransform(), {100, 0}, {200, 100});
        // No frame runs in this test, so the canvases are brought up to date by hand before the
        // hits are asked for.
        Canvas::ForceUpdateCanvases();
        // The child spans 540..740 across. 600 lies in both child and view; 700 lies in the child
        // but past the view's edge at 640, so only the graphic behind takes it.
        EXPECT_TRUE(child->Raycast({600, 960}, nullptr));
        EXPECT_FALSE(child->Raycast({700, 960}, nullptr));
        EXPECT_TRUE(behind->Raycast({700, 960}, nullptr));
        // Removed at once, so that the next round starts with only the graphic behind.
        DestroyImmediate(view->GetGameObject());
    }
}

} // namespace
} // namespace engine::test
