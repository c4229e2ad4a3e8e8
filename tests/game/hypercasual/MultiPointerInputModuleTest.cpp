/*
 * Feeds scripted touches and mouse presses through the multi-pointer input module and reads back
 * which handlers they reached. A script assigns input to frame numbers, RunFrames plays those
 * frames, and the recorders on the buttons append an entry per event to one static journal that
 * the tests search. Since the journal, the device info and the input system are shared by the
 * whole process, the fixture clears or restores what later tests would otherwise inherit. Tests
 * with several cases carry a frame offset and rebuild the canvas between cases.
 */
#include "game/hypercasual/MultiPointerInputModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/ui/PointerRecorder.h"
#include "tests/engine/ui/UiTest.h"
#include "engine/ui/IPointerClickHandler.h"

namespace {

using engine::ScriptedInput;
using engine::TouchPhase;
using engine::Vector2;
using engine::test::PointerRecorder;
using Vornik::HyperCasual::MultiPointerInputModule;

// Journals "<object>.Click<count>".
class ClickRecorder : public engine::UIBehaviour, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& data) override
    {
        // Writes into the journal of PointerRecorder, so clicks appear in order among the other
        // events. The count is part of the entry, which lets a test tell a second click from a new
        // first one.
        PointerRecorder::Journal().push_back(Name() + ".Click" + std::to_string(data.clickCount));
    }
};

class MultiPointerInputModuleTest : public engine::test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The journal is static and still holds the entries of the test before.
        PointerRecorder::Journal().clear();
        // Both device settings are process-wide. They are read before the first change so that
        // TearDown can put back the real values.
        savedTouch_ = engine::DeviceInfo::Current().TouchSupported();
        savedDesktop_ = engine::DeviceInfo::Current().IsDesktopPlatform();
        engine::DeviceInfo::Current().SetTouchSupported(true);
        eventSystem_ = AddEventSystem();
        module_ = eventSystem_->GetGameObject()->AddComponent<MultiPointerInputModule>();
        canvas_ = AddRaycastCanvas("Canvas");
    }
    void TearDown() override
    {
        engine::DeviceInfo::Current().SetTouchSupported(savedTouch_);
        engine::DeviceInfo::Current().SetDesktopPlatform(savedDesktop_);
        UiTest::TearDown();
    }

    void AddButton(const std::string& name, Vector2 position)
    {
        // Positions are offsets from the canvas centre, while scripts use screen pixels with the
        // centre at (540, 960). A button at x = -300 is therefore touched at x = 240 and reaches
        // from 140 to 340.
        engine::GameObject* object = AddGraphic(name, canvas_->GetTransform(), position, {200, 200})->GetGameObject();
        object->AddComponent<PointerRecorder>();
        object->AddComponent<ClickRecorder>();
    }

    // As on the hub's event system. Beside the engine's module, that one takes over whenever
    // it alone asks (a held mouse button counts as a touch there).
    void UseOnlyTheKitModule()
    {
        // Removed immediately, so that the very next frame has just one module to choose from.
        engine::DestroyImmediate(eventSystem_->GetGameObject()->GetComponent<engine::StandaloneInputModule>());
    }

    static const std::vector<std::string>& Journal() { return PointerRecorder::Journal(); }
    static bool Has(const std::string& entry)
    {
        const auto& journal = PointerRecorder::Journal();
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }

    engine::EventSystem* eventSystem_ = nullptr;
    MultiPointerInputModule* module_ = nullptr;
    engine::Canvas* canvas_ = nullptr;

private:
    bool savedTouch_ = false;
    bool savedDesktop_ = true;
};

TEST_F(MultiPointerInputModuleTest, TwoFingersOnTwoButtonsEachGetDownUpClickAndExit)
{
    AddButton("A", {-300, 0});
    AddButton("B", {300, 0});
    ScriptedInput script;
    script.Add(1, 0, TouchPhase::Began, {240, 960});
    // The second finger goes down in the same frame as the first and is told apart by its id, 1
    // instead of 0.
    script.Add(1, 1, TouchPhase::Began, {840, 960});
    script.Add(3, 0, TouchPhase::Ended, {240, 960});
    script.Add(3, 1, TouchPhase::Ended, {840, 960});
    engine::Input::SetScript(script);
    RunFrames(1, 3);

    EXPECT_EQ(eventSystem_->CurrentInputModule(), module_);
    for (const std::string name : {"A", "B"}) {
        SCOPED_TRACE(name);
        for (const std::string event : {".Enter", ".Down", ".Up", ".Click1", ".Exit"}) {
            EXPECT_TRUE(Has(name + event)) << event;
        }
    }
    // A lifted finger must leave no hover behind, which agrees with the Exit entries above.
    EXPECT_FALSE(eventSystem_->IsPointerOverGameObject(0));
}

TEST_F(MultiPointerInputModuleTest, ASecondMousePressWithinThreeTenthsOfASecondCountsTwo)
{
    struct Case {
        // Counted from the start of the case, whose first press is on frame 1. Presses on frames
        // 13 and 19 thus follow after 12 and 18 frames. A gap of exactly 0.3 s already starts
        // again at one.
        int secondPressFrame;
        std::string secondClick;
    };
    // 60 frames a second: 12 frames are 0.2 s, 18 frames 0.3 s.
    const Case cases[] = {{13, "A.Click2"}, {19, "A.Click1"}};
    UseOnlyTheKitModule();
    // Each case runs on later frames, as the clock only goes forward.
    int first = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondPressFrame);
        PointerRecorder::Journal().clear();
        AddButton("A", {0, 0});
        ScriptedInput script(ScriptedInput::Target::Mouse);
        script.Add(first + 1, 0, TouchPhase::Began, {540, 960});
        script.Add(first + 2, 0, TouchPhase::Ended, {540, 960});
        script.Add(first + c.secondPressFrame, 0, TouchPhase::Began, {540, 960});
        script.Add(first + c.secondPressFrame + 1, 0, TouchPhase::Ended, {540, 960});
        engine::Input::SetScript(script);
        RunFrames(first + 1, first + c.secondPressFrame + 1);
        // The first case ends on frame 14, so the second one presses on frames 15 and 33.
        first += c.secondPressFrame + 1;

        std::vector<std::string> clicks;
        std::copy_if(Journal().begin(), Journal().end(), std::back_inserter(clicks),
                     [](const std::string& e) { return e.find("Click") != std::string::npos; });
        // Comparing the whole list also rules out extra clicks. In the second case the first press
        // comes only two frames after the previous case's last one, yet it has to count as one, on
        // a newly built button.
        EXPECT_EQ(clicks, (std::vector<std::string>{"A.Click1", c.secondClick}));
        // Destroying the canvas takes its button along, so the next case finds a single "A" on the
        // screen.
        engine::DestroyImmediate(canvas_->GetGameObject());
        canvas_ = AddRaycastCanvas("Canvas");
    }
}

TEST_F(MultiPointerInputModuleTest, AFingerMovedOffAButtonAndLiftedGetsUpButNoClick)
{
    AddButton("A", {0, 0});
    ScriptedInput script;
    script.Add(1, 0, TouchPhase::Began, {540, 960});
    // The button reaches from y = 860 to 1060, so 1500 is well outside it. Up still goes to the
    // object that took the press, but a click needs the release over that same object.
    script.Add(2, 0, TouchPhase::Moved, {540, 1500});
    script.Add(3, 0, TouchPhase::Ended, {540, 1500});
    engine::Input::SetScript(script);
    RunFrames(1, 3);

    EXPECT_TRUE(Has("A.Down"));
    EXPECT_TRUE(Has("A.Up"));
    EXPECT_FALSE(Has("A.Click1"));
    EXPECT_FALSE(Has("A.Drop"));
}

TEST_F(MultiPointerInputModuleTest, ATouchLeavesTheMouseUnprocessed)
{
    AddButton("A", {-300, 0});
    AddButton("B", {300, 0});
    ScriptedInput script;
    script.Add(1, 3, TouchPhase::Began, {240, 960});
    engine::Input::SetScript(script);
    // The mouse is held over B in the very frame in which the finger lands on A. Only the touch
    // may have an effect.
    engine::Input::System().MoveMouse({840, 960}, Vector2::zero);
    engine::Input::System().PressMouseButton(0);
    RunFrame(1);

    EXPECT_TRUE(Has("A.Down"));
    EXPECT_FALSE(Has("B.Down"));
}

TEST_F(MultiPointerInputModuleTest, LosingFocusEndsAMouseDragOnDesktopOnly)
{
    struct Case {
        bool desktop;
        bool dragEnded;
    };
    UseOnlyTheKitModule();
    int first = 0;
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.desktop);
        PointerRecorder::Journal().clear();
        engine::Input::System().SetFocused(true);
        engine::DeviceInfo::Current().SetDesktopPlatform(c.desktop);
        AddButton("A", {0, 0});
        ScriptedInput script(ScriptedInput::Target::Mouse);
        script.Add(first + 1, 0, TouchPhase::Began, {540, 960});
        script.Add(first + 2, 0, TouchPhase::Moved, {540, 1000});
        script.Add(first + 4, 0, TouchPhase::Ended, {540, 1000});
        engine::Input::SetScript(script);
        RunFrames(first + 1, first + 2);
        // Without a drag under way, the checks after the loss of focus would say nothing.
        ASSERT_TRUE(Has("A.BeginDrag"));

        engine::Input::System().SetFocused(false);
        // The release is scripted for the next frame, so an EndDrag or Up found here can only come
        // from the loss of focus.
        RunFrame(first + 3);
        EXPECT_EQ(Has("A.EndDrag"), c.dragEnded);
        EXPECT_EQ(Has("A.Up"), c.dragEnded);
        // Focus returns before the scripted release is played, so the press is over when the next
        // case begins.
        engine::Input::System().SetFocused(true);
        RunFrame(first + 4);
        first += 4;
        engine::DestroyImmediate(canvas_->GetGameObject());
        canvas_ = AddRaycastCanvas("Canvas");
    }
}

} // namespace
