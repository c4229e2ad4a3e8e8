/*
 * Drives the debug menu through simulated touches and mouse clicks on a running hub. Tapping the
 * four screen corners opens the menu, whose toggles show the frame-rate view and the level
 * buttons, and the hub's canvas stays on while one of these is visible. Button positions are
 * worked out from the layout, so the taps pass through the real event system. The menu's texts and
 * a missing menu template are checked as well.
 */
#include "game/hypercasual/DebugMenuBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HubTest.h"
#include "TextLayout.h"
#include "engine/core/LogCapture.h"
#include "engine/core/FindObjects.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/hypercasual/FpsView.h"
#include "game/hypercasual/MultiPointerInputModule.h"

using Vornik::DebugMenuBase;
using Vornik::HyperCasual::FpsView;

namespace {

class DebugMenuBaseTest : public kit_test::HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        // The corner taps in TapCode are written for this size, so the two must be changed
        // together.
        engine::DeviceInfo::Current().SetScreenSize(900, 1800);
        engine::DeviceInfo::Current().SetTouchSupported(true);
    }

    // Each tap held into the next frame, then the frames they take.
    void Tap(const std::vector<engine::Vector2>& taps)
    {
        engine::ScriptedInput script;
        std::int64_t frame = engine::Time::FrameCount() + 1;
        for (const engine::Vector2& tap : taps) {
            script.Add(frame, 1, engine::TouchPhase::Began, tap);
            // A tap takes three frames, pressed in the first and released in the third. Four taps
            // press at +1, +4, +7 and +10, the last release falls at +12, and the 13 frames run
            // below leave one for its effect.
            script.Add(frame + 2, 1, engine::TouchPhase::Ended, tap);
            frame += 3;
        }
        engine::Input::SetScript(script);
        RunFrames(static_cast<int>(taps.size()) * 3 + 1);
    }
    // The points lie 10 units in from the corners of the 900 by 1800 screen and go round it in
    // order.
    void TapCode() { Tap({{10, 1790}, {10, 10}, {890, 10}, {890, 1790}}); }

    template <class Control>
    static engine::Vector2 Centre(const engine::Ref<Control>& control)
    {
        // Corners 0 and 2 are opposite each other, so their mean is the centre: (100, 200) and
        // (300, 260) give (200, 230). The result serves as a touch position because the overlay
        // canvas is laid out in screen units, and it is valid only once that layout is done.
        const auto corners = control->GetGameObject()->template GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    static std::string GroupText(const DebugMenuBase& menu) { return menu.testGroupText.Get()->GetText(); }
};

std::vector<std::optional<Vornik::HyperCasual::AbTestEntry>> OneTest()
{
    // Only slot 0 has a test, which is why the expected group text has a value in its first line
    // and blanks after it.
    return {Vornik::HyperCasual::AbTestEntry(0, "LevelTable", {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8"})};
}

} // namespace

TEST_F(DebugMenuBaseTest, TheTapCodeOpensTheMenuWhoseTogglesShowTheOverlaysWhileTheCanvasFollows)
{
    SystemService* hub = Start(OneTest());
    RunFrame();
    // The menu and the frame-rate view don't exist until they are first asked for, and the canvas
    // is off meanwhile.
    EXPECT_EQ(nullptr, hub->DebugMenu());
    EXPECT_EQ(nullptr, engine::FindFirstObjectByType<FpsView>());
    EXPECT_FALSE(hub->canvas->Enabled());

    TapCode();
    // The taps went through the hub's own event system and the kit's module, the only one there.
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(nullptr, events);
    EXPECT_EQ(hub->GetTransform(), events->GetTransform()->Parent());
    EXPECT_NE(nullptr, dynamic_cast<Vornik::HyperCasual::MultiPointerInputModule*>(events->CurrentInputModule()));
    EXPECT_EQ(1u, events->GetComponents<engine::BaseInputModule>().size());
    DebugMenuBase* menu = hub->DebugMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(menu->Visible());
    EXPECT_TRUE(hub->canvas->Enabled());
    // Position 0 means that the text begins with \"app: \", not merely that it contains it.
    EXPECT_EQ(0u, menu->versionsText.Get()->GetText().find("app: "));
    EXPECT_FALSE(menu->fpsToggle->IsOn());

    // All three centres are computed while the menu is open, before the first tap. The close
    // button comes last because the toggles can't be reached once the menu is hidden.
    Tap({Centre(menu->fpsToggle), Centre(menu->lvMoveToggle), Centre(menu->closeButton)});
    const FpsView* fps = engine::FindFirstObjectByType<FpsView>();
    ASSERT_NE(nullptr, fps);
    EXPECT_TRUE(fps->Visible());
    EXPECT_TRUE(hub->levelButtonsRoot->ActiveSelf());
    EXPECT_FALSE(menu->Visible());
    // The menu is closed, but the two overlays still need the canvas.
    EXPECT_TRUE(hub->canvas->Enabled());

    hub->SetEnableFpsView(false);
    // The canvas is checked after a frame because the hub adjusts it while it is stepped. It goes
    // off only when the second overlay is hidden too.
    RunFrame();
    EXPECT_TRUE(hub->canvas->Enabled());
    hub->SetEnableLevelMoveDebug(false);
    RunFrame();
    EXPECT_FALSE(hub->canvas->Enabled());

    // Shown again, it is the same menu.
    TapCode();
    EXPECT_EQ(menu, hub->DebugMenu());
    EXPECT_TRUE(hub->canvas->Enabled());
}

TEST_F(DebugMenuBaseTest, OnADesktopAMouseClickReachesTheMenusButtons)
{
    // Replaces the touch setting from SetUp before the hub starts, so the click has to come in as
    // a mouse event.
    engine::DeviceInfo::Current().SetTouchSupported(false);
    engine::DeviceInfo::Current().SetDesktopPlatform(true);
    SystemService* hub = Start();
    hub->ShowDebugMenu();
    DebugMenuBase* menu = hub->DebugMenu();
    ASSERT_NE(nullptr, menu);
    // The overlay canvas is laid out over the screen in the frame after it is switched on.
    RunFrames(2);
    ASSERT_TRUE(menu->Visible());

    engine::ScriptedInput script(engine::ScriptedInput::Target::Mouse);
    const std::int64_t frame = engine::Time::FrameCount() + 1;
    script.Add(frame, 0, engine::TouchPhase::Began, Centre(menu->closeButton));
    script.Add(frame + 1, 0, engine::TouchPhase::Ended, Centre(menu->closeButton));
    engine::Input::SetScript(script);
    // One frame for the press, one for the release and one more for the click to take effect.
    RunFrames(3);
    EXPECT_FALSE(menu->Visible());
}

TEST_F(DebugMenuBaseTest, TheGroupTextHasSixLinesAndAResetRedrawsIt)
{
    SystemService* hub = Start(OneTest());
    hub->ShowDebugMenu();
    DebugMenuBase* menu = hub->DebugMenu();
    ASSERT_NE(nullptr, menu);
    // value() throws if the group has no value, so a missing draw fails the test instead of
    // passing as an empty line.
    const std::string drawn = hub->GetAbTestValueList().GetTestGroupRawValue(0).value();
    EXPECT_EQ("0: " + drawn + "\n1: \n2: \n3: \n4: \n5: \n", GroupText(*menu));

    // A reset isn't required to change the group. What counts is that the text shows whatever the
    // list holds afterwards, checked over eight resets.
    for (int reset = 0; reset < 8; ++reset) {
        Tap({Centre(menu->resetSaveDataButton)});
        const std::string redrawn = hub->GetAbTestValueList().GetTestGroupRawValue(0).value();
        EXPECT_EQ("0: " + redrawn + "\n1: \n2: \n3: \n4: \n5: \n", GroupText(*menu));
    }
}

TEST_F(DebugMenuBaseTest, EachTextOfTheShownMenuShowsAllItsLines)
{
    SystemService* hub = Start(OneTest());
    hub->ShowDebugMenu();
    DebugMenuBase* menu = hub->DebugMenu();
    ASSERT_NE(nullptr, menu);
    for (const engine::Ref<engine::Text>& text : {menu->versionsText, menu->resolutionText, menu->testGroupText}) {
        const std::string& shown = text->GetText();
        // A final line break starts no further line: \"a\\nb\" counts 2, \"a\\n\" counts 1 and an
        // empty text 0. The group text, with six breaks and nothing after the last, counts 6.
        const auto lines = std::count(shown.begin(), shown.end(), '\n') + (shown.empty() || shown.back() == '\n' ? 0 : 1);
        // A laid-out count that differs means that lines were cut off or wrapped. The text is
        // printed on failure to show which one it was.
        EXPECT_EQ(lines, kit_test::LayoutOf(*text).lineCount) << shown;
    }
}

TEST_F(DebugMenuBaseTest, WithoutAMenuTemplateOrBeforeTheViewExistsNothingOpens)
{
    SystemService* hub = Start();
    // Switching the view off before it exists must not create it.
    hub->SetEnableFpsView(false);
    EXPECT_EQ(nullptr, engine::FindFirstObjectByType<FpsView>());

    // Removed before the menu is first shown, since a menu made earlier would simply be shown
    // again.
    hub->debugMenuPrefab = nullptr;
    engine::test::LogCapture log;
    hub->ShowDebugMenu();
    EXPECT_EQ(nullptr, hub->DebugMenu());
    ASSERT_EQ(1u, log.errors.size());
    EXPECT_NE(std::string::npos, log.errors[0].find("debugMenuPrefab"));
    // The frame gives the hub a chance to switch the canvas on. It stays off because nothing
    // became visible.
    RunFrame();
    EXPECT_FALSE(hub->canvas->Enabled());
}
