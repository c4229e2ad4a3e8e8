/*
 * Checks two timed UI animations at chosen frames: a result banner that scales up and back, and a
 * bubble that rises from a target and later hides. Both components are added to an inactive
 * object, get their fields, and are initialised once the object is active. The frame loop then
 * moves them on, so expected values follow from the number of frames run.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/FieldList.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneTest.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/RawImage.h"
#include "game/behaviours/UI/BubbleTooltip.h"
#include "game/behaviours/UI/LevelResultUIAnimation.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Seconds in a frame, so 5 frames are 0.1 s and 50 frames are one second.
constexpr double kStep = 0.02;

class ResultBannerAndTooltipTest : public scene_test::SceneTest {
protected:
    // Frames of one physics step each.
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            ++frame_;
            // The total time is computed from the frame count instead of being summed, so rounding
            // does not build up over a long run.
            loop_.RunFrame(kStep, kStep * frame_);
        }
    }

    engine::FrameLoop loop_;

private:
    // Carries on across RunFrames calls, which keeps the total time rising within a test.
    int frame_ = 0;
};

void ExpectNear(const Vector3& expected, const Vector3& actual)
{
    EXPECT_LT(Vector3::Distance(expected, actual), 1e-4f)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

} // namespace

TEST_F(ResultBannerAndTooltipTest, BannerGrowsAndShrinksOverItsWindowsOnTheScaledClock)
{
    GameObject* object = GameObject::CreateUI("Banner");
    auto* picture = object->AddComponent<engine::RawImage>();
    object->SetActive(false);
    auto* banner = object->AddComponent<Utilities::LevelResultUIAnimation>();
    banner->anchor = static_cast<engine::RectTransform*>(object->GetTransform());
    banner->levelCompleteImg = picture;
    object->SetActive(true);
    banner->Init();
    // Frames that pass before BeginAnimation must not count towards the animation.
    RunFrames(3);
    EXPECT_FLOAT_EQ(1.0f, object->GetTransform()->LocalScale().x) << "not started";
    EXPECT_FALSE(picture->Enabled());
    EXPECT_FALSE(banner->IsPlayingAnim());

    banner->BeginAnimation();
    EXPECT_TRUE(picture->Enabled());
    // Frame counts add to those already run: 5, 12, 20 and 30 frames after the start. The scale
    // rises to 2 and is back at 1 by 0.6 s.
    const struct {
        int frames;
        float scale;
    } steps[] = {{5, 1.75f}, {7, 2.0f}, {8, 1.75f}, {10, 1.0f}};  // at 0.1, 0.24, 0.4 and 0.6 s
    for (const auto& step : steps) {
        RunFrames(step.frames);
        EXPECT_NEAR(step.scale, object->GetTransform()->LocalScale().x, 1e-3f);
        EXPECT_EQ(1.0f, object->GetTransform()->LocalScale().z);
    }
    EXPECT_TRUE(banner->IsPlayingAnim()) << "also once the scaling is over";
    EXPECT_TRUE(picture->Enabled());
    banner->Init();
    EXPECT_FALSE(banner->IsPlayingAnim());
    EXPECT_FALSE(picture->Enabled());
}

TEST_F(ResultBannerAndTooltipTest, BubbleRidesItsTargetThenGoesOnFromTheStartWhenTheTargetDies)
{
    GameObject* object = GameObject::Create("Bubble");
    object->SetActive(false);
    auto* bubble = object->AddComponent<Utilities::BubbleTooltip>();
    engine::FieldList fields(*bubble);
    // Turned off because the test sets up no camera.
    fields.Get<bool>("_useLookAtCamera") = false;
    fields.Get<engine::AnimationCurve>("_moveAnimationCurve") = engine::AnimationCurve::Linear(0, 0, 1, 1);
    fields.Get<Vector3>("_moveToPosition") = {0, 1, 0};
    fields.Get<float>("_fadeAnimationDuration") = 2.0f;
    object->SetActive(true);
    bubble->Initialize();
    EXPECT_FALSE(object->ActiveSelf());

    GameObject* target = GameObject::Create("Enemy");
    target->GetTransform()->SetPosition({5, 0, 0});
    RunFrames(1);
    bubble->StartAnimation("", *target->GetTransform(), 0.0f);
    EXPECT_TRUE(object->ActiveSelf());
    ExpectNear({5, 0, 0}, object->GetTransform()->Position());

    // The curve is linear over one second and the move is one unit up, so 25 frames give a height
    // of 0.5. The next frame adds 0.02 and also follows the target to x = 6.
    RunFrames(25);
    ExpectNear({5, 0.5f, 0}, object->GetTransform()->Position());
    target->GetTransform()->SetPosition({6, 0, 0});
    RunFrames(1);
    ExpectNear({6, 0.52f, 0}, object->GetTransform()->Position());

    // The target is gone before the next frame runs. The bubble drops back to x = 5, where the
    // animation began, not to the last place it followed, and its height goes on without a jump.
    engine::DestroyImmediate(target);
    RunFrames(1);
    ExpectNear({5, 0.54f, 0}, object->GetTransform()->Position());  // the start point plus the move
    RunFrames(40);
    // The tolerance admits both 0.98, the last step short of the end, and the full height of 1.
    EXPECT_NEAR(0.99f, object->GetTransform()->Position().y, 0.011f) << "the last step before the move completed";
    EXPECT_TRUE(object->ActiveSelf());
    // This makes 102 frames since the start, or 2.04 s, just past the display time.
    RunFrames(35);
    EXPECT_FALSE(object->ActiveSelf()) << "hidden when the 2 s display is over";
}
