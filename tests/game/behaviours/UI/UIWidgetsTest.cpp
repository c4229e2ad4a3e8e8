/*
 * Exercises small UI widgets and helpers on a test canvas: buttons, a group fader, scrolling,
 * money labels and world-to-canvas mapping. Button tests go through scripted touches, so a tap
 * passes through the input and event system before a widget's ManualUpdate turns it into a report.
 * Widgets wake on an active object and look for their template fields then, which is why the
 * fixture adds them to an inactive one first. The remaining helpers are called directly and
 * compared with worked values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/FieldList.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTest.h"
#include "engine/time/Time.h"
#include "game/behaviours/UI/CanvasGroupFader.h"
#include "game/behaviours/UI/CanvasUtilities.h"
#include "game/behaviours/UI/DollarUnitAdjustment.h"
#include "game/behaviours/UI/ScrollRectUtilities.h"
#include "game/behaviours/UI/UISettingButton.h"
#include "game/behaviours/UI/UIToggleButton.h"
#include "game/utilities/LogCapture.h"

using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Components created on an inactive object, so their fields are set before they wake.
template <class T>
T* AddDormant(GameObject* object)
{
    // The object is left inactive, and the caller activates it once the fields are set. Added to
    // an active object, a widget would wake with its fields empty and log an error.
    object->SetActive(false);
    return object->AddComponent<T>();
}

class UIWidgetsTest : public engine::test::UiTest {
protected:
    // The base set-up runs first. The event system and the raycasting canvas are what let a
    // scripted touch reach a button.
    void SetUp() override
    {
        UiTest::SetUp();
        AddEventSystem();
        canvas_ = AddRaycastCanvas("Canvas");
    }

    // A toolkit button drawn by an image at the screen's centre, and a widget of type T over it.
    template <class T>
    T* AddButton(const std::string& name)
    {
        RectTransform* rect = engine::test::AddBox(name, canvas_->GetTransform(), {0, 0}, {300, 120});
        GameObject* object = rect->GetGameObject();
        // These members follow the newest button. After a second AddButton in the same test they
        // no longer refer to the first one.
        image = object->AddComponent<engine::ui::Image>();
        button = object->AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        T* widget = AddDormant<T>(object);
        engine::FieldList(*widget).template Get<Ref<engine::Button>>("_button") = button;
        // Wakes the widget, so _button has to be set by this point.
        object->SetActive(true);
        return widget;
    }

    // A tap at the screen's centre, in the two frames after `frame`.
    void Tap(int& frame)
    {
        // Press and release share one touch id and fall on the same spot in consecutive frames,
        // which makes them a click. The caller's counter moves on by two so that the next tap
        // lands on later frames.
        engine::ScriptedInput script;
        script.Add(frame + 1, 1, engine::TouchPhase::Began, {540, 960});
        script.Add(frame + 2, 1, engine::TouchPhase::Ended, {540, 960});
        engine::Input::SetScript(script);
        RunFrames(frame + 1, frame + 2);
        frame += 2;
    }

    // Parent of the widgets under test, created anew by SetUp for each test.
    engine::Canvas* canvas_ = nullptr;
    engine::ui::Image* image = nullptr;
    engine::Button* button = nullptr;
};

} // namespace

// A click raises a latch, and ManualUpdate reports the change from low to high. The report
// therefore lasts until the next ManualUpdate, and the button must go one update without a click
// before it can report again.
TEST_F(UIWidgetsTest, AClickIsReportedForTheOneStepAfterItAndOnlyOnceInitialized)
{
    auto* widget = AddButton<Utilities::UIButtonBase>("Play");
    int frame = 0;
    Tap(frame);
    widget->ManualUpdate();
    EXPECT_FALSE(widget->IsClicked()) << "no listener before Initialize";

    widget->Initialize();
    Tap(frame);
    widget->ManualUpdate();
    EXPECT_TRUE(widget->IsClicked());
    widget->ManualUpdate();
    EXPECT_FALSE(widget->IsClicked());

    // Clicks in two steps in a row are one report: the latch stays high.
    Tap(frame);
    widget->ManualUpdate();
    Tap(frame);
    widget->ManualUpdate();
    EXPECT_FALSE(widget->IsClicked());
    // An update without a click lowers the latch, so the tap below counts as a new one.
    widget->ManualUpdate();

    Tap(frame);
    widget->ManualUpdate();
    widget->ResetState();
    EXPECT_FALSE(widget->IsClicked()) << "ResetState forgets the report";
}

// While the flag is set, Show has no effect. Clearing it only lifts the block, and a separate call
// is needed to make the button visible. Visibility is read from the button and image components,
// not from the object's active state.
TEST_F(UIWidgetsTest, ForceHiddenKeepsTheButtonHiddenUntilShownAgain)
{
    auto* widget = AddButton<Utilities::UIButtonBase>("Shop");
    widget->SetForceHidden(true);
    widget->Show();
    EXPECT_FALSE(button->Enabled());
    EXPECT_FALSE(image->Enabled());
    widget->SetForceHidden(false);
    EXPECT_FALSE(button->Enabled()) << "clearing the flag does not show it";
    widget->SetVisibility(true);
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(image->Enabled());
    EXPECT_TRUE(widget->GetGameObject()->ActiveSelf());
}

TEST_F(UIWidgetsTest, AnEmptyTemplateFieldIsLoggedOnceAndSkipped)
{
    // The capture has to exist before the components are added, because they wake at once on this
    // active object and log then.
    LogCapture log;
    auto* widget = GameObject::CreateUI("Orphan", canvas_->GetTransform())->AddComponent<Utilities::UIButtonBase>();
    auto* fader = widget->GetGameObject()->AddComponent<Utilities::CanvasGroupFader>();
    // None of the calls from here on may crash or add a message. The total stays at one error for
    // each component, in the order they were added.
    widget->Initialize();
    widget->SetForceHidden(true);
    widget->Show();
    widget->ManualUpdate();
    fader->FadeIn(-1.0f);
    fader->ManualUpdate();
    fader->SetAlpha(0.5f);
    EXPECT_FALSE(widget->IsClicked());
    EXPECT_FALSE(fader->IsFadingIn());
    ASSERT_EQ(2u, log.messages.size());
    EXPECT_EQ(engine::LogType::Error, log.messages[0].type);
    EXPECT_EQ("[UIButtonBase.Awake] Orphan: _button is not set", log.messages[0].text);
    EXPECT_EQ("[CanvasGroupFader.Awake] Orphan: _canvasGroup is not set", log.messages[1].text);
}

TEST_F(UIWidgetsTest, ToggleAndSettingButtonsShowTheirOnAndOffSprites)
{
    engine::Texture texture(4, 4);
    // Both sprites share a texture but are separate objects, so the pointer comparisons below can
    // tell them apart.
    const std::shared_ptr<engine::Sprite> on = engine::Sprite::Create(texture);
    const std::shared_ptr<engine::Sprite> off = engine::Sprite::Create(texture);

    auto* toggle = AddButton<Utilities::UIToggleButton>("Mute");
    engine::FieldList toggleFields(*toggle);
    toggleFields.Get<std::shared_ptr<engine::Sprite>>("_onTexture") = on;
    toggleFields.Get<std::shared_ptr<engine::Sprite>>("_offTexture") = off;
    // This switches what the toggle displays. It is distinct from the component's own enabled
    // state, read through Enabled().
    toggle->SetEnabled(false);
    EXPECT_EQ(off.get(), image->GetSprite());
    toggle->SetEnabled(true);
    EXPECT_EQ(on.get(), image->GetSprite());
    EXPECT_TRUE(toggle->Enabled()) << "the component's own switch is untouched";

    auto* setting = AddButton<Utilities::UISettingButton>("Vibration");
    engine::FieldList(*setting).Get<std::shared_ptr<engine::Sprite>>("_offTexture") = off;
    setting->SetEnabled(false);
    EXPECT_EQ(nullptr, image->GetSprite()) << "no icon image: nothing changes";
}

// A frame is a sixtieth of a second here: 15 frames are 0.25 s, half of the default fade. A
// negative duration selects that default.
TEST_F(UIWidgetsTest, CanvasGroupFaderFadesOnTheFrameClockAndANewFadeReplacesTheOld)
{
    GameObject* object = GameObject::CreateUI("Window", canvas_->GetTransform());
    auto* group = object->AddComponent<engine::CanvasGroup>();
    auto* fader = AddDormant<Utilities::CanvasGroupFader>(object);
    engine::FieldList(*fader).Get<Ref<engine::CanvasGroup>>("_canvasGroup") = group;
    object->SetActive(true);
    int frame = 0;
    // The frame runs before the update so that the fader sees the time that has just passed.
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrame(++frame);
            fader->ManualUpdate();
        }
    };

    group->SetAlpha(0.0f);
    step(1);
    fader->FadeIn(-1.0f);
    EXPECT_TRUE(fader->IsFadingIn());
    step(15);
    EXPECT_NEAR(0.5f, group->Alpha(), 1e-3f) << "the default 0.5 s";
    // The fade-out starts at 0.5 and heads for 0, so half its time brings it to 0.25. Starting
    // from full alpha would give 0.5 instead.
    fader->FadeOut();
    EXPECT_FALSE(fader->IsFadingIn());
    step(15);
    EXPECT_NEAR(0.25f, group->Alpha(), 1e-3f) << "from the alpha it had";
    fader->FadeIn(0.25f);
    // Fifteen frames come to just 0.25 s. The extra one makes sure the fade has ended in spite of
    // rounding, so alpha can be compared with exactly 1.
    step(16);
    EXPECT_EQ(1.0f, group->Alpha());
    EXPECT_FALSE(fader->IsFadingIn());
    EXPECT_FALSE(fader->IsFadingOut());
}

// A hidden child is centred by taking half the viewport from its centre, then clamped to the
// scrollable range of 0 to 500. Index 9 has its centre at 950, and 950 - 250 = 700 is cut to 500.
// Index 1 gives 150 - 250 = -100, which becomes 0.
TEST_F(UIWidgetsTest, ScrollToCentresAHiddenChildClampedAndLeavesAVisibleOneAlone)
{
    struct Case {
        bool horizontal;
        int index;
        // Distance scrolled before the call, without a sign. The expected value does carry the
        // sign of the anchored position.
        float contentPos;
        float expected;
    } cases[] = {
        {false, 0, 0, 0},        // fully visible
        {false, 5, 0, 300},      // centred: child at 550, viewport 500
        {false, 9, 0, 500},      // clamped to content 1000 - viewport 500
        {false, 1, 400, 0},      // clamped at the start
        {false, 10, 0, 0},       // index out of range
        {true, 5, 0, -300},      // horizontal content moves left
        {true, 9, 0, -500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.horizontal ? "horizontal" : "vertical") << " index " << c.index);
        RectTransform* view = engine::test::AddBox("View", canvas_->GetTransform(), {0, 0}, {500, 500});
        auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
        scroll->horizontal = c.horizontal;
        scroll->vertical = !c.horizontal;
        // Picks the x or y component of the vectors below, so one body serves both directions.
        const int axis = c.horizontal ? 0 : 1;
        Vector2 size{500, 500};
        size[axis] = 1000;
        RectTransform* content =
            engine::test::AddRect("Content", view, {0, 1}, {0, 1}, {0, 1}, {0, 0}, size);
        scroll->content = content;
        Vector2 start;
        start[axis] = c.horizontal ? -c.contentPos : c.contentPos;
        content->SetAnchoredPosition(start);
        for (int i = 0; i < 10; ++i) {
            Vector2 position;
            // Vertical items run downwards from the top, hence the negative y. Centres lie at 50,
            // 150 and so on up to 950.
            position[axis] = (c.horizontal ? 1.0f : -1.0f) * (50.0f + 100.0f * i);
            engine::test::AddRect("Item", content, {0, 1}, {0, 1}, {0.5f, 0.5f}, position, {100, 100});
        }

        Utilities::ScrollRectUtilities::ScrollTo(*scroll, c.index);
        // For the index out of range the position must be what it was before the call.
        const float expected = c.index == 10 ? start[axis] : c.expected;
        EXPECT_FLOAT_EQ(expected, content->AnchoredPosition()[axis]);
        EXPECT_FLOAT_EQ(0.0f, content->AnchoredPosition()[1 - axis]);
        // Removes the view with its items, so the next case starts on an empty canvas.
        engine::DestroyImmediate(view->GetGameObject());
    }
}

// Digits past the allowed places are cut, not rounded: 1999 becomes 1K and 999.99 becomes 999.9.
// The places are an upper limit, so 2.5M gets no trailing zero. T is the largest suffix, which is
// why 1.0e15 reads 1000T.
TEST_F(UIWidgetsTest, MoneyLabelsCutDownToTheirPlacesWithAThousandSuffix)
{
    struct Case {
        float value;
        int decimals;
        const char* label;
    } cases[] = {
        {999.0f, 0, "999"},        {1500.0f, 1, "1.5K"},     {1999.0f, 0, "1K"},
        {2500000.0f, 2, "2.5M"},   {1234567.0f, 2, "1.23M"}, {999.99f, 1, "999.9"},
        {3.0e9f, 1, "3B"},         {1.0e15f, 0, "1000T"},    {0.019f, 2, "0.01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.label, Utilities::DollarUnitAdjustment::ConvertToLabelWithUnit(c.value, c.decimals))
            << c.value << " with " << c.decimals;
    }
}

TEST_F(UIWidgetsTest, WorldToCanvasPutsTheViewportCentreAtTheCanvasCentre)
{
    RunFrame(1);
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->GetTransform()->SetPosition({3, 1, -10});
    // The point straight ahead of the camera maps to (0, 0), so canvas positions are measured from
    // the centre.
    const auto* canvasRect = static_cast<const RectTransform*>(canvas_->GetTransform());
    EXPECT_TRUE(engine::test::Near(Vector2(0, 0),
                                   Utilities::CanvasUtilities::WorldToCanvas(*camera, *canvasRect, {3, 1, 0})));
    const Vector2 size = canvasRect->SizeDelta();
    // The top right corner of the view, ten units ahead, has to land half the canvas size away
    // from the centre on both axes.
    const engine::Vector3 corner = camera->ViewportToWorldPoint({1, 1, 10});
    EXPECT_TRUE(engine::test::Near(size * 0.5f, Utilities::CanvasUtilities::WorldToCanvas(*camera, *canvasRect, corner),
                                   0.01f));
}
