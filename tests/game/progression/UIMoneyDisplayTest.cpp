/*
 * Checks the money text: how amounts are shortened, how an added sum counts up over time, and how
 * the "+N" note slides in, stays and fades out. The fixture builds the display by hand, and Step
 * runs one engine frame followed by the display's own update. With the clock fixed at 60 frames a
 * second, durations become frame counts, 0.3 s being 18 frames. The clock step and the number
 * separators outlive a test, so the code that changes them also sets them back.
 */
#include "game/progression/UIMoneyDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/FieldList.h"
#include "engine/platform/NumberFormat.h"
#include "engine/time/Time.h"
#include "engine/ui/UiTest.h"

using engine::FieldList;
using engine::GameObject;
using engine::Ref;
using Game::UIAnnotationContainer;
using Game::UIMoneyDisplay;

namespace {

TEST(UIMoneyDisplay, AbbreviatesMillionsBillionsAndTrillions)
{
    // Below a million the digits stay whole. Above, the scaled value keeps one decimal while under
    // ten, so 1'250'000 is 1.25 and rounds to "1.3M", and none from ten up, so 12'345'678 gives
    // "12M".
    const struct {
        std::int64_t money;
        const char* text;
    } cases[] = {
        {999'999, "999999"},
        {1'000'000, "1.0M"},
        {1'250'000, "1.3M"},
        {12'345'678, "12M"},
        {1'500'000'000, "1.5B"},
        {2'000'000'000'000, "2.0T"},
        {15'000'000'000'000, "15T"},
        {-5, "-5"},
        {0, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, UIMoneyDisplay::FormatMoney(c.money)) << c.money;
    }
    // The first separator is the decimal mark, hence "1,5B" where the default gives "1.5B".
    engine::NumberFormat::SetSeparators({",", "."});
    EXPECT_EQ("1,5B", UIMoneyDisplay::FormatMoney(1'500'000'000));
    engine::NumberFormat::SetSeparators({});
}

// A display with its text and "+N" container, stepped at 60 frames a second.
class UIMoneyDisplayTest : public engine::test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        GameObject* root = GameObject::CreateUI("Money", AddCanvas("Canvas")->GetTransform());
        // The object stays inactive until the fields below are filled, so nothing that runs on
        // activation meets a reference not yet set.
        root->SetActive(false);
        money_ = root->AddComponent<engine::Text>();
        display_ = root->AddComponent<UIMoneyDisplay>();
        GameObject* box = GameObject::CreateUI("Annotation", root->GetTransform());
        group_ = box->AddComponent<engine::CanvasGroup>();
        container_ = box->AddComponent<UIAnnotationContainer>();
        annotationText_ = GameObject::CreateUI("Text", box->GetTransform())->AddComponent<engine::Text>();
        FieldList fields(*display_);
        fields.Get<Ref<engine::Text>>("_moneyText") = money_;
        fields.Get<Ref<UIAnnotationContainer>>("_uiAddMoneyAnnotationContainer") = container_;
        fields.Get<Ref<engine::Text>>("_uiAddMoneyAnnotationText") = annotationText_;
        FieldList boxFields(*container_);
        boxFields.Get<Ref<engine::RectTransform>>("_rectTransform") = RectOf(group_);
        boxFields.Get<Ref<engine::CanvasGroup>>("_canvasGroup") = group_;
        boxFields.Get<engine::AnimationCurve>("_fadeInAnimationCurve") = engine::AnimationCurve::Linear(0, 0, 1, 1);
        boxFields.Get<engine::AnimationCurve>("_translationInAnimationCurve") = engine::AnimationCurve::Linear(0, 0, 1, 1);
        boxFields.Get<engine::AnimationCurve>("_fadeOutAnimationCurve") = engine::AnimationCurve::Linear(0, 1, 1, 0);
        boxFields.Get<float>("_keepDuration") = 0.5f;
        // The note's resting place. It slides in from 10 below, so y runs from 40 to 50.
        RectOf(group_)->SetAnchoredPosition({0, 50});
        root->SetActive(true);
        display_->Initialize();
        Step(3);
    }
    void TearDown() override
    {
        engine::Time::SetFixedStep(0.02f);
        UiTest::TearDown();
    }

    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            RunFrame(++frame_);
            display_->ManualUpdate();
        }
    }

    engine::Text* money_ = nullptr;
    UIMoneyDisplay* display_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    UIAnnotationContainer* container_ = nullptr;
    engine::Text* annotationText_ = nullptr;
    int frame_ = 0;
};

TEST_F(UIMoneyDisplayTest, AnAdditionCountsUpOverItsDurationWhateverItsSize)
{
    display_->SetMoney(100);
    // The count-up takes 0.3 s: 30 units get 0.01 s each, so 6 frames, or 0.1 s, bring 10 units,
    // and 6 + 13 = 19 frames are one more than the 18 needed. GetCurrentMoney holds the full sum
    // at once while DisplayMoney lags behind.
    display_->AnimateAddMoney(30);
    EXPECT_EQ(130, display_->GetCurrentMoney());
    Step(6);
    EXPECT_NEAR(110, display_->DisplayMoney(), 1);
    EXPECT_EQ(std::to_string(display_->DisplayMoney()), money_->GetText());
    display_->ManualUpdate();
    EXPECT_NEAR(110, display_->DisplayMoney(), 1) << "a second step in one frame moves nothing";
    Step(13);
    EXPECT_EQ(130, display_->DisplayMoney());
    EXPECT_EQ("130", money_->GetText());
    EXPECT_FALSE(display_->IsCountingUp());

    // A step far below the clock's resolution: everything is due in the next frame.
    display_->AnimateAddMoney(1'000'000'000'000);
    Step(1);
    EXPECT_EQ(1'000'000'000'130, display_->DisplayMoney());
    EXPECT_EQ("1.0T", money_->GetText());
    EXPECT_FALSE(display_->IsCountingUp());
}

TEST_F(UIMoneyDisplayTest, ZeroPausesACountUpAndANegativeAdditionChangesNothing)
{
    display_->SetMoney(0);
    display_->AnimateAddMoney(60);
    // Sixty units over 18 frames put about 30 on display after nine.
    Step(9);
    const std::int64_t paused = display_->DisplayMoney();
    EXPECT_NEAR(30, paused, 2);
    display_->AnimateAddMoney(-10);
    EXPECT_EQ(60, display_->GetCurrentMoney());
    display_->AnimateAddMoney(0);
    Step(60);
    EXPECT_EQ(paused, display_->DisplayMoney());
    EXPECT_TRUE(display_->IsCountingUp());
    // The pace comes from the newest addition alone: one unit in 18 frames, so 19 frames add
    // exactly one although about 31 are still owed.
    display_->AnimateAddMoney(1);
    Step(19);
    EXPECT_EQ(paused + 1, display_->DisplayMoney()) << "0.3 s a unit now paces the rest";

    // 66 is 60 + 1 + 5: the -10 has left no trace, and with both flags false the display jumps to
    // the full sum and ends the count-up.
    display_->AddMoney(5, false, false);
    EXPECT_EQ(66, display_->DisplayMoney());
    EXPECT_EQ("66", money_->GetText());
    EXPECT_FALSE(display_->IsCountingUp());
}

TEST_F(UIMoneyDisplayTest, TheAnnotationSlidesInStaysAndFadesOutBackToItsStart)
{
    display_->ShowAddMoneyAnnotation(0);
    EXPECT_EQ("", annotationText_->GetText());
    display_->AddMoney(25, false, true);
    EXPECT_EQ("+25", annotationText_->GetText());
    EXPECT_EQ(0.0f, group_->Alpha());
    const struct {
        int frames;  // after the previous row
        float alpha;
        float y;
    } rows[] = {
        {15, 0.5f, 45},  // half way in from 10 below
        {15, 1.0f, 50},  // in; kept
        {30, 1.0f, 50},  // kept to the end
        {15, 0.5f, 50},  // half faded out
        {15, 0.0f, 50},  // done: hidden where it started
    };
    for (const auto& row : rows) {
        Step(row.frames);
        SCOPED_TRACE(frame_);
        // One frame moves the alpha by 1/30, about 0.033, and y by 10/30, about 0.33, so the
        // tolerances allow an error of one frame.
        EXPECT_NEAR(row.alpha, group_->Alpha(), 0.04f);
        EXPECT_NEAR(row.y, RectOf(group_)->AnchoredPosition().y, 0.4f);
    }

    // A new annotation in the old one's out phase: the old fade runs on until it ends.
    display_->ShowAddMoneyAnnotation(7);
    // Sixty frames cover the 30 in and the 30 kept, so the next note arrives as the fade out
    // begins. Three frames later the old fade is near 0.9, where the new one alone would give
    // about 0.1.
    Step(60);
    display_->ShowAddMoneyAnnotation(8);
    Step(3);
    EXPECT_GT(group_->Alpha(), 0.5f) << "the old out phase still sets the alpha";
    EXPECT_LT(RectOf(group_)->AnchoredPosition().y, 50.0f) << "the new in phase slides";
}

} // namespace
