/*
 * Drives the two shake components over simulated 1/60 s frames and checks how far, when and how
 * long they move their target. A test fills the arguments, calls Initialize and BeginShake, then
 * pairs each RunFrame with a ManualUpdate, since the frame advances the clock and the update
 * applies the shake. The fixture owns the target and the frame counter, and expected positions are
 * measured from kRest.
 */
#include "game/behaviours/ObjectShake.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTest.h"
#include "engine/render/Camera.h"
#include "engine/time/FrameLoop.h"
#include "game/behaviours/ObjectShakeAnimation.h"
#include "game/utilities/LogCapture.h"

using engine::GameObject;
using engine::Vector3;
using Utilities::ObjectShake;
using Utilities::ObjectShakeAnimation;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Three different non-zero values, so that a return to rest cannot be mistaken for a reset to the
// origin.
const Vector3 kRest{1, 2, 3};

// A target at rest at kRest, shaken by a component on its own object, over 1/60 s frames.
class ShakeTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // A fixed seed makes the random draws the same on each run.
        engine::Random::InitState(11);
        target_->GetTransform()->SetLocalPosition(kRest);
    }

    // Adds the component while its object is inactive, so that its wake-up code runs after
    // _targetTransform has been filled in.
    template <class Shake>
    Shake* AddShake()
    {
        target_->SetActive(false);
        auto* shake = target_->AddComponent<Shake>();
        engine::FieldList(*shake).Get<engine::Ref<engine::Transform>>("_targetTransform") = target_->GetTransform();
        target_->SetActive(true);
        return shake;
    }

    void RunFrame()
    {
        // The counter goes up first, so the first frame ends at 1/60 s. Time is the product of
        // step and count, not a running sum, which keeps rounding errors from building up.
        ++frame_;
        loop_.RunFrame(kFrame, kFrame * frame_);
    }

    Vector3 Position() const { return target_->GetTransform()->LocalPosition(); }

    engine::FrameLoop loop_;
    GameObject* target_ = GameObject::Create("Body");

private:
    int frame_ = 0;
};

// Arguments for both kinds with a curve that stays at 1, so the offset does not fade with time and
// its length can be compared with a plain formula. An interval of 0 lets the shake move on each
// update.
ObjectShakeAnimation::Args FlatArgs(float duration = 1.0f, float interval = 0.0f)
{
    ObjectShakeAnimation::Args args;
    args.ShakeDataList = {{ObjectShakeAnimation::ShakeType::Weak, 0.2f, duration, interval},
                          {ObjectShakeAnimation::ShakeType::Strong, 0.5f, duration, interval}};
    args.AnimationCurve = engine::AnimationCurve::Constant(0, 1, 1);
    return args;
}

class ObjectShakeAnimationTest : public ShakeTest {
protected:
    // This initializer runs in the constructor, after the base class has made target_ but before
    // SetUp moves it to kRest. The tests therefore also need the component to take its rest
    // position later than the moment it is added.
    ObjectShakeAnimation* shake_ = AddShake<ObjectShakeAnimation>();
};

TEST_F(ObjectShakeAnimationTest, OffsetLengthIsCameraTermPlusKindFactorOverScale)
{
    // With the camera at z = -10 and scale 2 the length is 10 x 1.5 x 2 + 0.2 / 2 = 30.1. Without
    // a camera at scale 2 it is 1 + 0.1 = 1.1.
    struct Case {
        float cameraZ;  // 0: no camera
        float scale;
        float length;
    };
    // Camera term: |z| x 1.5 x scale; kind factor: 0.2 / scale; 1 without a camera.
    const Case cases[] = {{0, 1, 1.2f}, {0, 2, 1.1f}, {-10, 1, 15.2f}, {-10, 2, 30.1f}};
    auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    const ObjectShakeAnimation::Args args = FlatArgs();
    shake_->Initialize(&args);
    // A case uses one frame of a one-second shake, so the next BeginShake replaces a shake that is
    // still running.
    for (const Case& c : cases) {
        // The x and y of 3 and 4 tell depth from distance: at z = -10 the camera is about 11.18
        // from the origin, but the term uses 10.
        camera->GetTransform()->SetPosition({3, 4, c.cameraZ});
        shake_->SetTargetCamera(c.cameraZ != 0 ? camera : nullptr);
        shake_->BeginShake(ObjectShakeAnimation::ShakeType::Weak, {1, 0, 0}, c.scale);
        RunFrame();
        shake_->ManualUpdate();
        EXPECT_NEAR(c.length, shake_->CurrentOffset().Magnitude(), 1e-4f) << c.cameraZ << " " << c.scale;
        // The offset is added to the rest position and does not pile up on the position left by
        // the previous case.
        EXPECT_NEAR(0, (Position() - kRest - shake_->CurrentOffset()).Magnitude(), 1e-5f);
    }
}

TEST_F(ObjectShakeAnimationTest, DeadCameraCountsAsNone)
{
    auto* cameraObject = GameObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    const ObjectShakeAnimation::Args args = FlatArgs();
    shake_->Initialize(&args);
    shake_->SetTargetCamera(cameraObject->AddComponent<engine::Camera>());
    // The camera dies after it was handed over but before the shake begins. The length must be 1 +
    // 0.2 = 1.2, where a live camera at this depth would give 15.2.
    engine::DestroyImmediate(cameraObject);
    shake_->BeginShake(ObjectShakeAnimation::ShakeType::Weak, {0, 1, 0}, 1);
    RunFrame();
    shake_->ManualUpdate();
    EXPECT_NEAR(1.2f, shake_->CurrentOffset().Magnitude(), 1e-4f);
}

TEST_F(ObjectShakeAnimationTest, ZeroRandomFactorGivesZeroOffset)
{
    ObjectShakeAnimation::Args args = FlatArgs();
    // Equal bounds of 0 leave 0 as the one possible draw. It scales the whole offset, including
    // the term of 1 that applies without a camera, so the results can be compared exactly.
    args.ShakeBaseDirFactorRandomMin = 0;
    args.ShakeBaseDirFactorRandomMax = 0;
    shake_->Initialize(&args);
    shake_->BeginShake(ObjectShakeAnimation::ShakeType::Strong, {1, 0, 0}, 1);
    RunFrame();
    shake_->ManualUpdate();
    EXPECT_EQ(Vector3::zero, shake_->CurrentOffset());
    EXPECT_EQ(kRest, Position());
}

// Time left over after a move carries into the next interval. With 0.0167 s frames and a 0.04 s
// interval, frame 3 reaches 0.05 and leaves 0.01, frame 5 reaches 0.0433 and leaves 0.0033, and
// frame 8 reaches 0.0533. Resetting to zero instead would give moves on frames 3 and 6.
TEST_F(ObjectShakeAnimationTest, MovesOnlyOnFramesWhoseAccumulatedTimePassesTheInterval)
{
    const ObjectShakeAnimation::Args args = FlatArgs(1.0f, 0.04f);
    shake_->Initialize(&args);
    shake_->BeginShake(ObjectShakeAnimation::ShakeType::Weak, {1, 0, 0}, 1);
    std::vector<int> moved;
    for (int frame = 1; frame <= 8; ++frame) {
        const Vector3 before = Position();
        RunFrame();
        shake_->ManualUpdate();
        if (Position() != before) {
            moved.push_back(frame);
        }
    }
    EXPECT_EQ((std::vector<int>{3, 5, 8}), moved);
}

// Six frames of 1/60 s make up the 0.1 s duration. The end puts the target back at rest but does
// not clear CurrentOffset, so a caller cannot use a zero offset as the sign that the shake is
// over.
TEST_F(ObjectShakeAnimationTest, EndsAfterItsDurationAtRestKeepingTheLastOffset)
{
    const ObjectShakeAnimation::Args args = FlatArgs(0.1f);
    shake_->Initialize(&args);
    shake_->BeginShake(ObjectShakeAnimation::ShakeType::Weak, {1, 0, 0}, 1);
    int frames = 0;
    // The cap of 100 ends the loop if the shake does not, so a failure shows up as a wrong count
    // and not as a hang.
    while (shake_->IsShaking() && frames < 100) {
        RunFrame();
        shake_->ManualUpdate();
        ++frames;
    }
    EXPECT_EQ(6, frames);
    EXPECT_EQ(kRest, Position());
    EXPECT_NEAR(1.2f, shake_->CurrentOffset().Magnitude(), 1e-4f);
}

TEST_F(ObjectShakeAnimationTest, DisabledArgsLeaveARunningShakeAlone)
{
    ObjectShakeAnimation::Args args = FlatArgs(0.1f);
    shake_->Initialize(&args);
    shake_->BeginShake(ObjectShakeAnimation::ShakeType::Weak, {1, 0, 0}, 1);
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame();
        shake_->ManualUpdate();
    }
    // Half of the 0.1 s has passed here. Had the Strong call restarted the shake, it would run
    // until frame 9.
    args.Enabled = false;
    shake_->Initialize(&args);
    shake_->BeginShake(ObjectShakeAnimation::ShakeType::Strong, {1, 0, 0}, 1);
    // Not restarted: it still ends on the sixth frame after its own start.
    for (int frame = 3; frame < 6; ++frame) {
        EXPECT_TRUE(shake_->IsShaking());
        RunFrame();
        shake_->ManualUpdate();
    }
    EXPECT_FALSE(shake_->IsShaking());
}

TEST_F(ObjectShakeAnimationTest, MissingKindLogsAndStartsNothing)
{
    ObjectShakeAnimation::Args args = FlatArgs();
    // Removes the Strong entry, which FlatArgs puts last.
    args.ShakeDataList.pop_back();
    shake_->Initialize(&args);
    LogCapture log;
    shake_->BeginShake(ObjectShakeAnimation::ShakeType::Strong, {1, 0, 0}, 1);
    EXPECT_FALSE(shake_->IsShaking());
    RunFrame();
    shake_->ManualUpdate();
    EXPECT_EQ(kRest, Position());
    const auto error = std::find_if(log.messages.begin(), log.messages.end(),
                                    [](const LogCapture::Message& m) { return m.type == engine::LogType::Error; });
    // An assertion, because the iterator is dereferenced next.
    ASSERT_NE(log.messages.end(), error);
    EXPECT_NE(std::string::npos, error->text.find("Body"));
    EXPECT_NE(std::string::npos, error->text.find("Strong"));

    // A running shake goes on.
    shake_->BeginShake(ObjectShakeAnimation::ShakeType::Weak, {1, 0, 0}, 1);
    // The failed lookup must leave the Weak shake begun just before untouched.
    shake_->BeginShake(ObjectShakeAnimation::ShakeType::Strong, {1, 0, 0}, 1);
    EXPECT_TRUE(shake_->IsShaking());
}

// Uses the base fixture, since it needs an ObjectShake on the target. The check at each step pins
// the end exactly: still shaking on step 315, stopped on step 316, about 5.27 s after the start.
TEST_F(ShakeTest, ImpulseShakeOfDefaultShockStopsOnStep316)
{
    auto* shake = AddShake<ObjectShake>();
    shake->BeginShake(0, {0, 1, 0});
    for (int step = 1; step <= 316; ++step) {
        RunFrame();
        shake->ManualUpdate();
        ASSERT_EQ(step < 316, shake->IsShaking()) << step;
    }
    EXPECT_EQ(kRest, Position());
}

} // namespace
