/*
 * Checks the roulette window on its own, without a controller: where its pin swings, what the
 * sector under the pin pays, and how it behaves with incomplete settings. AddWindow wires a
 * window, SetAngle puts the angle where a test needs it, and Frame advances the clock and then
 * steps the animation. The angle runs from -22.5 to 22.5 degrees over five sectors that pay 1.5,
 * 2, 3, 2 and 1.5 times. GetRouletteResult returns the multiplier and also writes the multiplied
 * amount to the text.
 */
#include "game/progression/UIUnlockIncreaseMoneyWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/time/Time.h"
#include "engine/ui/UiTest.h"
#include "game/utilities/LogCapture.h"

using engine::FieldList;
using engine::Ref;
using engine::RectTransform;
using Game::UIUnlockIncreaseMoneyWindow;

namespace {

class UIUnlockIncreaseMoneyWindowTest : public engine::test::UiTest {
protected:
    void TearDown() override
    {
        // The time scale is global and would outlive the test that raises it, so it goes back to
        // normal here even when that test fails.
        engine::Time::SetTimeScale(1.0f);
        UiTest::TearDown();
    }

    // A roulette with its fan, pin and amount text; withPin false leaves the pin out.
    UIUnlockIncreaseMoneyWindow* AddWindow(bool withPin = true)
    {
        // A further call builds another roulette and points pin_ and text_ at its parts, so they
        // belong to the window added last.
        engine::Canvas* canvas = AddCanvas("Canvas");
        engine::GameObject* object = engine::GameObject::CreateUI("Roulette", canvas->GetTransform());
        auto* window = object->AddComponent<UIUnlockIncreaseMoneyWindow>();
        RectTransform* fan = engine::test::AddBox("Fan", object->GetTransform(), {0, 280}, {600, 400});
        pin_ = engine::test::AddBox("Pin", fan, {0, 0}, {40, 160});
        RectTransform* layout = engine::test::AddBox("Amount", object->GetTransform(), {0, -60}, {400, 120});
        text_ = layout->GetGameObject()->AddComponent<engine::Text>();
        FieldList fields(*window);
        fields.Get<Ref<RectTransform>>("_rouletteContainer") = fan;
        // The pin box exists either way; without withPin the window's field just stays empty.
        if (withPin) {
            fields.Get<Ref<RectTransform>>("_roulettePin") = pin_;
        }
        fields.Get<Ref<RectTransform>>("_layoutGroup") = layout;
        fields.Get<Ref<engine::Text>>("_rewardAmountText") = text_;
        return window;
    }

    static void SetAngle(UIUnlockIncreaseMoneyWindow* window, float angle)
    {
        // Changes the stored angle alone. The pin's box is not moved until the next Frame.
        FieldList(*window).Get<float>("_rouletteCurrentAngle") = angle;
    }

    void Frame(UIUnlockIncreaseMoneyWindow* window)
    {
        // The clock goes first, so the window steps with the time of this frame. The counter keeps
        // frame numbers rising across calls within a test.
        RunFrame(++frame_);
        window->UpdateRouletteAnimation();
    }

    RectTransform* pin_ = nullptr;
    engine::Text* text_ = nullptr;
    int frame_ = 0;
};

TEST_F(UIUnlockIncreaseMoneyWindowTest, EachSectorPaysItsMultiplierAndABorderBelongsToTheRightSector)
{
    auto* window = AddWindow();
    // The 45 degrees split into sectors of 9. The angle -13.6 lies 8.9 from the left end, still in
    // the first sector, so 400 becomes 600; -13.5 lies exactly 9 from it and belongs to the
    // second, so 400 becomes 800. The right end, 22.5, would open a sixth sector and is paid as
    // the last one.
    const struct {
        float angle;
        float multiplier;
        const char* shown;
    } rows[] = {{-22.5f, 1.5f, "600"}, {-13.6f, 1.5f, "600"}, {-13.5f, 2.0f, "800"}, {-4.5f, 3.0f, "1200"},
                {0.0f, 3.0f, "1200"},  {4.5f, 2.0f, "800"},   {13.5f, 1.5f, "600"},  {22.5f, 1.5f, "600"}};
    for (const auto& row : rows) {
        SetAngle(window, row.angle);
        EXPECT_FLOAT_EQ(row.multiplier, window->GetRouletteResult(400)) << row.angle;
        EXPECT_EQ(row.shown, text_->GetText()) << row.angle;
    }
}

TEST_F(UIUnlockIncreaseMoneyWindowTest, PaymentsRoundHalvesToEven)
{
    // 1.5 times 105 is 157.5 and goes up to the even 158; 1.5 times 103 is 154.5 and goes down to
    // the even 154, where rounding halves up would give 155.
    EXPECT_EQ(158, UIUnlockIncreaseMoneyWindow::MultipliedAmount(1.5f, 105));
    EXPECT_EQ(154, UIUnlockIncreaseMoneyWindow::MultipliedAmount(1.5f, 103));
    EXPECT_EQ(1200, UIUnlockIncreaseMoneyWindow::MultipliedAmount(3.0f, 400));
}

TEST_F(UIUnlockIncreaseMoneyWindowTest, ThePinStartsUpAtTheCentreRunsFastThereAndSlowsToTheEnds)
{
    auto* window = AddWindow();
    window->StartRouletteAnimation();
    // The pin rides on a circle of radius 420 around (0, -475), so at angle 0 it stands at -475 +
    // 420 = -55.
    EXPECT_TRUE(engine::test::Near(pin_->AnchoredPosition(), {0, -55}));
    EXPECT_TRUE(window->IsRouletteAnimating());
    Frame(window);
    // A frame lasts a sixtieth of a second and the speed at the centre is 50 degrees a second, so
    // the first step is about 0.83 degrees.
    EXPECT_NEAR(50.0f / 60.0f, window->RouletteCurrentAngle(), 1e-4f) << "full speed from the centre";
    // Degrees to radians, as std::sin and std::cos expect.
    const float angle = window->RouletteCurrentAngle() * 0.017453292f;
    EXPECT_TRUE(engine::test::Near(pin_->AnchoredPosition(), {420 * std::sin(angle), -475 + 420 * std::cos(angle)}));
    // A lean to the right is a negative turn about z, which reads back within 0 to 360, here as
    // about 359.17.
    EXPECT_NEAR(360.0f - window->RouletteCurrentAngle(), pin_->LocalRotation().EulerAngles().z, 1e-3f)
        << "it leans away from the arc's centre";

    // From 22.0 even the slow 30 degrees a second covers the remaining 0.5 in one frame, so this
    // step reaches the end and is held there. The next one must already run back.
    SetAngle(window, 22.0f);
    Frame(window);
    EXPECT_FLOAT_EQ(22.5f, window->RouletteCurrentAngle()) << "stopped at the end";
    const float atEnd = window->RouletteCurrentAngle();
    Frame(window);
    EXPECT_NEAR(atEnd - 30.0f / 60.0f, window->RouletteCurrentAngle(), 1e-4f) << "back at the slow speed";
}

TEST_F(UIUnlockIncreaseMoneyWindowTest, ALongFrameCannotCarryThePinBeyondAnEnd)
{
    auto* window = AddWindow();
    window->StartRouletteAnimation();
    // A frame now counts as about 1.67 seconds. Even at the slow speed that is 50 degrees, more
    // than the whole span of 45, so each step runs from one end to the other.
    engine::Time::SetTimeScale(100.0f);
    Frame(window);
    EXPECT_FLOAT_EQ(22.5f, window->RouletteCurrentAngle());
    Frame(window);
    EXPECT_FLOAT_EQ(-22.5f, window->RouletteCurrentAngle()) << "turned at the right end";
    Frame(window);
    EXPECT_FLOAT_EQ(22.5f, window->RouletteCurrentAngle());
}

TEST_F(UIUnlockIncreaseMoneyWindowTest, WithoutAPinItStaysAtTheCentreAndPaysItsSector)
{
    auto* window = AddWindow(false);
    window->StartRouletteAnimation();
    // Half a second of frames would carry a wired pin away from 0, which lies in the middle sector
    // that pays 3 times.
    for (int i = 0; i < 30; ++i) {
        Frame(window);
    }
    EXPECT_FLOAT_EQ(0.0f, window->RouletteCurrentAngle());
    EXPECT_FLOAT_EQ(3.0f, window->GetRouletteResult(400));
}

TEST_F(UIUnlockIncreaseMoneyWindowTest, AnEmptyListOrEndsOutOfOrderPayOnceAndNameTheField)
{
    // The first row leaves no sector to choose from. In the second the left end equals the right
    // end, 22.5, so the span is zero. Both must fall back to a multiplier of 1, which leaves 400
    // as it is.
    const struct {
        std::vector<float> multipliers;
        float minAngle;
        const char* field;
    } rows[] = {{{}, -22.5f, "_rouletteMultipliers"}, {{1.5f, 2.0f}, 22.5f, "_rouletteMinAngle"}};
    for (const auto& row : rows) {
        auto* window = AddWindow();
        FieldList fields(*window);
        fields.Get<std::vector<float>>("_rouletteMultipliers") = row.multipliers;
        fields.Get<float>("_rouletteMinAngle") = row.minAngle;
        // Capturing starts after the window is built and its fields are set, so the first message
        // comes from the call below.
        LogCapture log;
        EXPECT_FLOAT_EQ(1.0f, window->GetRouletteResult(400)) << row.field;
        EXPECT_EQ("400", text_->GetText());
        // Stops the test before messages[0] is read from an empty list.
        ASSERT_FALSE(log.messages.empty());
        EXPECT_EQ(engine::LogType::Error, log.messages[0].type);
        EXPECT_NE(std::string::npos, log.messages[0].text.find(row.field)) << log.messages[0].text;
    }
}

} // namespace
