/*
 * Drives the event system with scripted touches, frame by frame, and checks which objects get the
 * pointer events. Tests add graphics that carry a recorder, run frames over a touch script, and
 * compare the shared journal, or a button's click count, with what they expect. The journal is
 * shared by all recorders, so the fixture clears it before each test, and table-driven tests clear
 * it again between cases. Those tests also destroy their canvases and reset the input, so that one
 * case can't receive the touches of the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PointerRecorder.h"
#include "UiTest.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SortingLayer.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

class PointerEventTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        PointerRecorder::Journal().clear();
        eventSystem_ = AddEventSystem();
    }

    // A graphic that journals its pointer events.
    static Graphic* AddRecorded(const std::string& name, Transform* parent, Vector2 position, Vector2 size)
    {
        Graphic* graphic = AddGraphic(name, parent, position, size);
        graphic->GetGameObject()->AddComponent<PointerRecorder>();
        return graphic;
    }

    // Number of journal entries that equal the text exactly, such as "Behind.Down".
    static int Count(const std::string& entry)
    {
        const Journal& journal = PointerRecorder::Journal();
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    // The objects that got a down event, in order.
    static Journal Downs()
    {
        Journal downs;
        for (const std::string& entry : PointerRecorder::Journal()) {
            if (entry.ends_with(".Down")) {
                // Cuts off the five characters of ".Down", so "Front.Down" becomes "Front".
                downs.push_back(entry.substr(0, entry.size() - 5));
            }
        }
        return downs;
    }

    // A tap at the point in frames 1 and 2.
    void Tap(Vector2 point)
    {
        ScriptedInput script;
        script.Add(1, 3, TouchPhase::Began, point);
        script.Add(2, 3, TouchPhase::Ended, point);
        Input::SetScript(script);
        RunFrames(1, 2);
    }

    // Set in SetUp for each test.
    EventSystem* eventSystem_ = nullptr;
};

TEST_F(PointerEventTest, PressAndReleaseOverAButtonRaiseOneClick)
{
    Canvas* canvas = AddRaycastCanvas("Canvas");
    Graphic* image = AddGraphic("Button", canvas->GetTransform(), {0, 0}, {300, 120});
    auto* button = image->GetGameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    int clicks = 0;
    button->onClick.Subscribe([&clicks] { ++clicks; });
    const ColorBlock colors = button->Colors();

    ScriptedInput script;
    script.Add(1, 3, TouchPhase::Began, {540, 960});
    // The finger slides by (6, 5), about 7.8 units, which is too short for a drag, so the release
    // still counts as a click.
    script.Add(2, 3, TouchPhase::Moved, {546, 965});
    script.Add(3, 3, TouchPhase::Ended, {546, 965});
    // The second finger taps outside the 300 x 120 button. It must not click, and it takes the
    // selection away.
    script.Add(5, 4, TouchPhase::Began, {100, 100});
    script.Add(6, 4, TouchPhase::Ended, {100, 100});
    Input::SetScript(script);

    RunFrames(1, 2);
    // After two frames the finger is still down: the button shows its pressed colour, but a click
    // needs the release.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(eventSystem_->IsPointerOverGameObject(3));
    EXPECT_FALSE(eventSystem_->IsPointerOverGameObject(4));
    EXPECT_TRUE(image->Tint() == colors.pressedColor);

    RunFrame(3);
    EXPECT_EQ(clicks, 1);
    // A lifted finger is no longer over anything, even though it was released on the button.
    EXPECT_FALSE(eventSystem_->IsPointerOverGameObject(3));
    EXPECT_EQ(eventSystem_->CurrentSelectedGameObject(), button->GetGameObject());
    // The button stays selected after the click and so keeps the highlighted colour until the tap
    // elsewhere deselects it.
    EXPECT_TRUE(image->Tint() == colors.highlightedColor);

    RunFrames(4, 6);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(eventSystem_->CurrentSelectedGameObject(), nullptr);
    EXPECT_TRUE(image->Tint() == colors.normalColor);

    button->SetInteractable(false);
    // The colour is read without running another frame, so the change must be immediate.
    EXPECT_TRUE(image->Tint() == colors.disabledColor);
}

TEST_F(PointerEventTest, APressDraggedPastTheThresholdBeginsADragAndNoClick)
{
    struct Case {
        float move;
        int clicks;
        Journal list;
    };
    // These two moves sit on either side of the threshold: 9 units still click, while 10 already
    // begin a drag. In both cases the list hears of a potential drag at the press.
    const Case cases[] = {
        {9, 1, {"List.InitializePotentialDrag"}},
        {10, 0, {"List.InitializePotentialDrag", "List.BeginDrag", "List.Drag", "List.Drop", "List.EndDrag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "moved " << c.move);
        PointerRecorder::Journal().clear();
        Canvas* canvas = AddRaycastCanvas("Canvas");
        // The recorder is on the list and the button on its child. The press starts on the child,
        // which has no drag handler of its own, so the drag events go up to the list.
        Transform* listRect = AddRecorded("List", canvas->GetTransform(), {0, 0}, {800, 800})->GetTransform();
        Graphic* image = AddGraphic("Item", listRect, {0, 0}, {300, 120});
        auto* button = image->GetGameObject()->AddComponent<Button>();
        int clicks = 0;
        button->onClick.Subscribe([&clicks] { ++clicks; });

        ScriptedInput script;
        script.Add(1, 3, TouchPhase::Began, {540, 960});
        script.Add(2, 3, TouchPhase::Moved, {540, 960 + c.move});
        script.Add(3, 3, TouchPhase::Ended, {540, 960 + c.move});
        Input::SetScript(script);
        RunFrames(1, 3);

        EXPECT_EQ(clicks, c.clicks);
        Journal dragEvents;
        for (const std::string& entry : PointerRecorder::Journal()) {
            // Keeps just the drag and drop entries, as the journal also holds enter, exit, down
            // and up events.
            if (entry.find("Drag") != std::string::npos || entry.ends_with("Drop")) {
                dragEvents.push_back(entry);
            }
        }
        // The order matters too: the drop is reported before the end of the drag. The list is both
        // dragged and under the pointer, so it receives both.
        EXPECT_EQ(dragEvents, c.list);
        DestroyImmediate(canvas->GetGameObject());
        Input::Reset();
    }
}

TEST_F(PointerEventTest, CanvasGroupsThatBlockNoRaycastsLetThePressThroughToWhatLiesBelow)
{
    struct Case {
        const char* name;
        bool panelBlocks;
        bool panelGroupEnabled;
        bool frontIgnoresParents;
        const char* pressed;
    };
    // The panel covers Back and holds Front, so a press that gets past Front lands on Back. A
    // group takes effect only while enabled, and a nearer group that ignores its parents shields
    // Front from the panel's setting.
    const Case cases[] = {
        {"blocking", true, true, false, "Front"},
        {"not blocking", false, true, false, "Back"},
        {"not blocking, but disabled", false, false, false, "Front"},
        {"not blocking, below a group that ignores it", false, true, true, "Front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerRecorder::Journal().clear();
        Canvas* canvas = AddRaycastCanvas("Canvas");
        AddRecorded("Back", canvas->GetTransform(), {0, 0}, {600, 600});
        // The panel is a plain box with no recorder, so the journal can name only Back or Front.
        RectTransform* panel = AddBox("Panel", canvas->GetTransform(), {0, 0}, {600, 600});
        auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
        group->SetBlocksRaycasts(c.panelBlocks);
        group->SetEnabled(c.panelGroupEnabled);
        Graphic* front = AddRecorded("Front", panel, {0, 0}, {200, 200});
        if (c.frontIgnoresParents) {
            front->GetGameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
        }
        Tap({540, 960});
        EXPECT_EQ(Downs(), Journal{c.pressed});
        DestroyImmediate(canvas->GetGameObject());
        Input::Reset();
    }
}

TEST_F(PointerEventTest, SortingDecidesWhichOfTwoOverlappingCanvasesGetsThePress)
{
    // Added after the default layer, so it sorts above it.
    SortingLayer::Add("UIOverlay");
    struct Case {
        const char* name;
        const char* layerA;
        int orderA;
        bool cameraA;
        const char* layerB;
        int orderB;
        const char* pressed;
    };
    // The layer is compared before the order: A on the upper layer with order 0 beats B with order
    // 5. A canvas drawn by a camera lies below an overlay whatever its order, so in the last case
    // A loses with 5 against 0.
    const Case cases[] = {
        {"higher order", "Default", 0, false, "Default", 1, "B"},
        {"higher order first", "Default", 2, false, "Default", 1, "A"},
        {"higher layer before order", "UIOverlay", 0, false, "Default", 5, "A"},
        {"an overlay above a camera's canvas", "Default", 5, true, "Default", 0, "B"},
    };
    // One camera serves all the cases, so it is created outside the loop and isn't destroyed with
    // the canvases.
    GameObject* eye = GameObject::Create("Eye");
    auto* camera = eye->AddComponent<Camera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerRecorder::Journal().clear();
        Canvas* a = AddRaycastCanvas("CanvasA");
        a->sortingLayerName = c.layerA;
        a->sortingOrder = c.orderA;
        if (c.cameraA) {
            a->renderMode = RenderMode::ScreenSpaceCamera;
            a->worldCamera = camera;
        }
        AddRecorded("A", a->GetTransform(), {0, 0}, {400, 400});
        Canvas* b = AddRaycastCanvas("CanvasB");
        b->sortingLayerName = c.layerB;
        b->sortingOrder = c.orderB;
        AddRecorded("B", b->GetTransform(), {0, 0}, {400, 400});
        Tap({540, 960});
        EXPECT_EQ(Downs(), Journal{c.pressed});
        DestroyImmediate(a->GetGameObject());
        DestroyImmediate(b->GetGameObject());
        Input::Reset();
    }
}

TEST_F(PointerEventTest, ANestedCanvasWithItsOwnSortingRisesAboveAnotherRoot)
{
    Canvas* low = AddRaycastCanvas("Low");
    Canvas* high = AddRaycastCanvas("High");
    high->sortingOrder = 1;
    AddRecorded("UnderHigh", high->GetTransform(), {0, 0}, {400, 400});
    GameObject* popup = AddBox("Popup", low->GetTransform(), {0, 0}, {400, 400})->GetGameObject();
    auto* nested = popup->AddComponent<Canvas>();
    // The nested canvas has its own raycaster, through which its graphics can be hit.
    popup->AddComponent<GraphicRaycaster>();
    AddRecorded("InPopup", popup->GetTransform(), {0, 0}, {100, 100});

    Tap({540, 960});
    // Without its own sorting the popup ranks with its root, Low, whose order is below High's 1.
    EXPECT_EQ(Downs(), Journal{"UnderHigh"});
    nested->overrideSorting = true;
    nested->sortingOrder = 2;
    Tap({540, 960});
    // The journal isn't cleared between taps, so each expected list repeats the earlier presses
    // and adds the new one.
    EXPECT_EQ(Downs(), (Journal{"UnderHigh", "InPopup"}));
    // Disabling the nested canvas takes its graphics out of the hit test, so the press reaches
    // High again.
    nested->SetEnabled(false);
    Tap({540, 960});
    EXPECT_EQ(Downs(), (Journal{"UnderHigh", "InPopup", "UnderHigh"}));
}

TEST_F(PointerEventTest, AWindowDestroyedDuringAPressEndsItSafely)
{
    // The window goes away either inside its own click handler, in frame 2, or between frames 1
    // and 2 while the finger is down.
    for (bool inClick : {true, false}) {
        SCOPED_TRACE(inClick ? "closed by its click" : "closed while held");
        Canvas* window = AddRaycastCanvas("Window");
        // Puts the window above the canvas behind it, so the first press lands on Close.
        window->sortingOrder = 1;
        Graphic* close = AddRecorded("Close", window->GetTransform(), {0, 0}, {200, 200});
        auto* button = close->GetGameObject()->AddComponent<Button>();
        button->onClick.Subscribe([window] { DestroyImmediate(window->GetGameObject()); });
        Canvas* below = AddRaycastCanvas("Below");
        AddRecorded("Behind", below->GetTransform(), {0, 0}, {400, 400});

        ScriptedInput script;
        script.Add(1, 3, TouchPhase::Began, {540, 960});
        script.Add(2, 3, TouchPhase::Ended, {540, 960});
        script.Add(3, 3, TouchPhase::Began, {540, 960});
        script.Add(4, 3, TouchPhase::Ended, {540, 960});
        Input::SetScript(script);
        RunFrame(1);
        if (!inClick) {
            DestroyImmediate(window->GetGameObject());
        }
        RunFrames(2, 4);
        // Only the second press, in frame 3, may reach Behind. A count of 2 would mean that the
        // first press was passed on when its window disappeared.
        EXPECT_EQ(Count("Behind.Down"), 1);
        DestroyImmediate(below->GetGameObject());
        PointerRecorder::Journal().clear();
        Input::Reset();
    }
}

// A module that journals its calls and asks to activate when told to.
class CustomModule : public BaseInputModule {
public:
    bool asks = false;
    int priority = 0;
    Journal calls;

    void Process() override { calls.push_back("Process"); }
    // Both conditions must hold: the base class has to agree, and the test has to have set the
    // flag.
    bool ShouldActivateModule() override { return BaseInputModule::ShouldActivateModule() && asks; }
    void ActivateModule() override { calls.push_back("Activate"); }
    void DeactivateModule() override { calls.push_back("Deactivate"); }
    int Priority() const override { return priority; }
};

TEST_F(PointerEventTest, AModuleOnTheEventSystemsObjectTakesOverFromTheDefaultOne)
{
    Canvas* canvas = AddRaycastCanvas("Canvas");
    AddRecorded("Target", canvas->GetTransform(), {0, 0}, {400, 400});
    Tap({540, 960});
    EXPECT_EQ(Downs(), Journal{"Target"});
    auto* standalone = eventSystem_->GetComponent<StandaloneInputModule>();
    EXPECT_EQ(eventSystem_->CurrentInputModule(), standalone);

    auto* custom = eventSystem_->GetGameObject()->AddComponent<CustomModule>();
    RunFrame(3);
    // Merely adding a module changes nothing; it isn't called until it asks to be activated.
    EXPECT_EQ(eventSystem_->CurrentInputModule(), standalone);
    EXPECT_TRUE(custom->calls.empty());

    custom->asks = true;
    Input::Reset();
    Tap({540, 960});
    EXPECT_EQ(eventSystem_->CurrentInputModule(), custom);
    // Activation and the first Process fall in the same frame, so two frames give one Activate and
    // two Process calls.
    EXPECT_EQ(custom->calls, (Journal{"Activate", "Process", "Process"}));
    // Still the single press from the first tap, since the custom module ignored the second one.
    EXPECT_EQ(Downs(), Journal{"Target"});

    // A priority below the default one's lets the default module win while it asks.
    custom->priority = -2;
    Input::Reset();
    Tap({540, 960});
    EXPECT_EQ(eventSystem_->CurrentInputModule(), standalone);
    // The custom module still asks but loses on priority. It is deactivated before it could
    // process a frame of this tap, and the default module delivers the press to Target.
    EXPECT_EQ(custom->calls, (Journal{"Activate", "Process", "Process", "Deactivate"}));
    EXPECT_EQ(Downs(), (Journal{"Target", "Target"}));
}

} // namespace
} // namespace engine::test
