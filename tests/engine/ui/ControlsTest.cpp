/*
 * Plays scripted touches on toggles and sliders and checks their value, their notifications and
 * the parts that show the value. The fixture supplies an event system and a canvas that takes
 * raycasts, and Touch turns a list of phases and points into input and runs the frames for it.
 * Values are also set directly, to separate the rules of the control from the path the touch
 * takes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTest.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::test {
namespace {

class ControlsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        AddEventSystem();
        canvas_ = AddRaycastCanvas("Canvas");
    }

    // Gives each step a frame of its own, counted from 1, and then runs just those frames. Because
    // the count starts over with each call, a test that touches twice calls Input::Reset in
    // between.
    void Touch(std::initializer_list<std::pair<TouchPhase, Vector2>> steps)
    {
        ScriptedInput script;
        int frame = 0;
        for (const auto& [phase, point] : steps) {
            script.Add(++frame, 1, phase, point);
        }
        Input::SetScript(script);
        RunFrames(1, frame);
    }

    Canvas* canvas_ = nullptr;
};

TEST_F(ControlsTest, ATapFlipsAToggleThatIsInteractableAndShowsItsMark)
{
    Graphic* background = AddGraphic("Toggle", canvas_->GetTransform(), {0, 0}, {200, 200});
    auto* toggle = background->GetGameObject()->AddComponent<Toggle>();
    Graphic* mark = AddGraphic("Mark", background->GetTransform(), {0, 0}, {50, 50});
    toggle->SetGraphic(mark);
    std::vector<bool> changes;
    toggle->onValueChanged.Subscribe([&changes](bool isOn) { changes.push_back(isOn); });
    // The mark is hidden through the alpha of its tint; its object stays active.
    EXPECT_EQ(mark->Tint().a, 0.0f);

    Touch({{TouchPhase::Began, {540, 960}}, {TouchPhase::Ended, {540, 960}}});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(mark->Tint().a, 1.0f);
    // Updates the mark but tells no listener, so the two entries expected below come from the tap
    // and from SetIsOn.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(mark->Tint().a, 0.0f);
    toggle->SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));

    // The group is enough to block the tap: the toggle's own settings are left alone, and it stays
    // on without a third notification.
    toggle->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Input::Reset();
    Touch({{TouchPhase::Began, {540, 960}}, {TouchPhase::Ended, {540, 960}}});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ControlsTest, ASliderClampsRoundsAndNotifiesChangesOnly)
{
    struct Step {
        float set;
        bool notify;
        float value;
        int notified;
    };
    auto* slider = GameObject::CreateUI("Slider", canvas_->GetTransform())->AddComponent<Slider>();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    int notified = 0;
    slider->onValueChanged.Subscribe([&notified](float) { ++notified; });
    // The steps build on each other. 3.2 rounds to the 3 already held, so nobody is told; 12 and
    // -1 stop at the ends of 0..10; 6.5 goes to the even neighbour 6, not to 7.
    const Step steps[] = {
        {3.4f, true, 3, 1}, {3.2f, true, 3, 1}, {12, true, 10, 2}, {-1, false, 0, 2}, {6.5f, true, 6, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.set);
        step.notify ? slider->SetValue(step.set) : slider->SetValueWithoutNotify(step.set);
        EXPECT_EQ(slider->Value(), step.value);
        EXPECT_EQ(notified, step.notified);
    }
    // Lowering the maximum pulls the held value down with it, from 6 to 4, which is the full end
    // of the track.
    slider->SetMaxValue(4);
    EXPECT_EQ(slider->Value(), 4);
    EXPECT_EQ(slider->NormalizedValue(), 1);
}

TEST_F(ControlsTest, PressingAndDraggingAlongTheTrackSetsTheValue)
{
    // A 400-unit track centred on the screen, with a fill and a handle in their own areas.
    RectTransform* track = AddBox("Track", canvas_->GetTransform(), {0, 0}, {400, 40});
    // The only graphic on this canvas, and therefore what the touches hit; the fill and the handle
    // are bare rectangles.
    track->GetGameObject()->AddComponent<Graphic>();
    auto* slider = track->GetGameObject()->AddComponent<Slider>();
    RectTransform* fillArea = AddRect("FillArea", track, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    RectTransform* fill = AddRect("Fill", fillArea, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    RectTransform* handleArea = AddRect("HandleArea", track, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    RectTransform* handle = AddRect("Handle", handleArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {20, 0});
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);

    // The track runs from 340 to 740, so the press at 440 stands for 100 / 400 = 0.25 and the drag
    // to 640 for 300 / 400 = 0.75.
    Touch({{TouchPhase::Began, {440, 960}}, {TouchPhase::Moved, {640, 960}}, {TouchPhase::Stationary, {640, 960}}});
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-5f);
    EXPECT_NEAR(fill->AnchorMax().x, 0.75f, 1e-5f);
    // The handle is 20 wide and centred on the value, so its left edge lies 10 before 640.
    EXPECT_NEAR(handle->GetWorldCorners()[0].x, 640 - 10, 1e-3f);

    slider->SetDirection(Slider::Direction::RightToLeft);
    Input::Reset();
    Touch({{TouchPhase::Began, {440, 960}}, {TouchPhase::Ended, {440, 960}}});
    // Measured from the right end now, 440 is 300 of 400 units along. The fill hangs on the right
    // side, so its lower anchor moves to 1 - 0.75.
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-5f);
    EXPECT_NEAR(fill->AnchorMin().x, 0.25f, 1e-5f);
}

} // namespace
} // namespace engine::test
