/*
 * Checks how a virtual camera's pose comes about: forced directly, followed by a damped
 * Transposer, aimed by HardLookAt or Composer, and altered by an extension after each stage. The
 * fixture adds a brain that cuts, so the real camera shows the live virtual camera's result in the
 * same frame and can stand in for it in the checks. A camera's first update snaps into place, so
 * the damping tests run one frame before they disturb anything.
 */
#include "engine/camera/VirtualCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/CameraExtension.h"
#include "engine/camera/Composer.h"
#include "engine/camera/HardLookAt.h"
#include "engine/camera/Transposer.h"
#include "engine/core/Destroy.h"
#include "RigTest.h"

namespace engine::test {
namespace {

// Pins the final x and notes the stages it is called after.
class AxisLock : public CameraExtension {
public:
    float m_XPosition = 0.0f;
    std::vector<PipelineStage> stages;

protected:
    void PostPipelineStageCallback(VirtualCamera&, PipelineStage stage, CameraState& state, float) override
    {
        stages.push_back(stage);
        // Body and Aim have already worked on the state by now, so nothing they do can overwrite
        // the pinned value.
        if (stage == PipelineStage::Finalize) {
            state.RawPosition.x = m_XPosition;
        }
    }
};

class VirtualCameraTest : public RigTest {
protected:
    void SetUp() override
    {
        RigTest::SetUp();
        brain_ = AddBrain();
        brain_->m_DefaultBlend.m_Style = BlendDefinition::Style::Cut;
    }

    // A camera ten units behind target, damped over a second on every axis.
    static VirtualCamera* AddFollower(const std::string& name, Transform* target)
    {
        VirtualCamera* vcam = AddVirtualCamera(name, Vector3::zero);
        vcam->Follow = target;
        // Offset and damping stay at the component's defaults, which the expected positions in
        // these tests depend on.
        vcam->GetGameObject()->AddComponent<Transposer>();
        return vcam;
    }

    // Where a follower damped over a second gets in one frame, going from `from` toward `to`.
    static Vector3 OneDampedStep(const Vector3& from, const Vector3& to)
    {
        // Damping leaves 1% of the distance after one second, so a step of dt leaves 0.01^dt. At
        // 1/64 s that is about 0.931, and the camera covers about 6.9% of the way.
        return from + (to - from) * (1.0f - std::exp(-std::log(100.0f) * static_cast<float>(kFrameStep)));
    }

    CameraBrain* brain_ = nullptr;
};

TEST_F(VirtualCameraTest, ForcedPoseHoldsWithoutStages)
{
    VirtualCamera* vcam = AddVirtualCamera("Fixed", Vector3::zero);
    RunFrames(1);
    const Quaternion rotation = Quaternion::Euler(10, 20, 30);
    vcam->ForceCameraPosition({3, 4, 5}, rotation);
    // With no stage on the camera to compute a pose, the forced one has to last unchanged.
    RunFrames(30);
    EXPECT_TRUE(Shown()->Position().Equals({3, 4, 5}));
    EXPECT_TRUE(Shown()->Rotation().Equals(rotation));
}

struct ForceCase {
    const char* name;
    // Frames the camera spends disabled after the pose is forced.
    int framesDisabled;
};

const ForceCase kForceCases[] = {{"WhileLive", 0}, {"ThenEnabledLater", 20}};

class VirtualCameraForce : public VirtualCameraTest, public testing::WithParamInterface<ForceCase> {};

TEST_P(VirtualCameraForce, DampedStagesGoOnFromAForcedPose)
{
    Transform* target = AddTarget("Target", Vector3::zero);
    VirtualCamera* vcam = AddFollower("Follower", target);
    RunFrames(1);
    ASSERT_TRUE(Shown()->Position().Equals({0, 0, -10})) << "the first update has nothing to damp from";

    const Vector3 forced{6, 2, -4};
    if (GetParam().framesDisabled > 0) {
        vcam->SetEnabled(false);
    }
    // The next update must damp from here instead of snapping, even if the camera was disabled for
    // 20 frames in between. One step from (6, 2, -4) toward (0, 0, -10) ends near (5.58, 1.86,
    // -4.42).
    vcam->ForceCameraPosition(forced, Quaternion::identity);
    RunFrames(GetParam().framesDisabled);
    vcam->SetEnabled(true);
    RunFrames(1);
    EXPECT_TRUE(Near(Shown()->Position(), OneDampedStep(forced, {0, 0, -10})));
}

INSTANTIATE_TEST_SUITE_P(Table, VirtualCameraForce, testing::ValuesIn(kForceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VirtualCameraTest, CameraLeftIdleSnapsToItsStagesWhenShownAgain)
{
    Transform* target = AddTarget("Target", Vector3::zero);
    VirtualCamera* vcam = AddFollower("Follower", target);
    RunFrames(1);
    VirtualCamera* other = AddVirtualCamera("Other", {50, 0, 0}, 20);
    RunFrames(10);
    // Moved while the follower is not shown. On return it must be at its goal at once; a damped
    // step would have raised it by only about 0.35 of the 5 units.
    target->SetPosition({0, 5, 0});
    other->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(vcam, brain_->ActiveVirtualCamera());
    EXPECT_TRUE(Shown()->Position().Equals({0, 5, -10}));
}

TEST_F(VirtualCameraTest, ExtensionsRunAfterEachStageAndCanPinAnAxisOfTheFinalPosition)
{
    Transform* target = AddTarget("Target", Vector3::zero);
    VirtualCamera* vcam = AddFollower("Follower", target);
    vcam->LookAt = target;
    vcam->GetGameObject()->AddComponent<HardLookAt>();
    AxisLock* lock = vcam->GetGameObject()->AddComponent<AxisLock>();
    lock->m_XPosition = -1.5f;
    RunFrames(1);
    EXPECT_EQ((std::vector<PipelineStage>{PipelineStage::Body, PipelineStage::Aim, PipelineStage::Finalize}),
              lock->stages);

    target->SetPosition({4, 2, 3});
    RunFrames(64 * 4);
    EXPECT_EQ(-1.5f, Shown()->Position().x);
    // Only x is held: y and z still follow the target to its offset, 3 - 10 = -7 in z. After four
    // seconds of damping the remaining distance is far below the tolerance.
    EXPECT_TRUE(Near(Shown()->Position(), {-1.5f, 2, -7}, 1e-4f));
    // The stages keep collecting, three for each of the 257 frames run so far.
    EXPECT_EQ(3u * (1 + 64 * 4), lock->stages.size());

    // A disabled extension no longer takes part, so x is free to go to the target's 4.
    lock->SetEnabled(false);
    RunFrames(64 * 4);
    EXPECT_TRUE(Near(Shown()->Position(), {4, 2, -7}, 1e-4f));
}

class VirtualCameraDamping : public VirtualCameraTest, public testing::WithParamInterface<int> {
protected:
    // Where a follower damped over a second is a second after its target jumped ten units
    // along x, at this many frames a second.
    Vector3 FollowerAfterASecond(int framesPerSecond)
    {
        Transform* target = AddTarget("Target", Vector3::zero);
        VirtualCamera* vcam = AddFollower("Follower", target);
        const double step = 1.0 / framesPerSecond;
        // Lets the camera snap to x = 0, so the jump below starts from a known place with damping
        // in effect.
        RunFrames(1, step);
        target->SetPosition({10, 0, 0});
        RunFrames(framesPerSecond, step);
        const Vector3 position = Shown()->Position();
        // Both go, so that a second call in the same test starts from new objects.
        DestroyImmediate(vcam->GetGameObject());
        DestroyImmediate(target->GetGameObject());
        return position;
    }
};

TEST_P(VirtualCameraDamping, ClosesAllButOnePercentInTheDampingTimeAtAnyFrameRateAndRepeatsExactly)
{
    const Vector3 first = FollowerAfterASecond(GetParam());
    // 1% of the ten units is still left after a second. The steps multiply to the same 0.01
    // whether there are 20 of them or 256.
    EXPECT_TRUE(Near(first, {9.9f, 0, -10}, 1e-4f));
    const Vector3 second = FollowerAfterASecond(GetParam());
    // Compared exactly: the second run starts later on the fixture's clock, which must not affect
    // the result.
    EXPECT_TRUE(second.Equals(first));
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, VirtualCameraDamping, testing::Values(20, 32, 60, 64, 144, 256));

struct AimCase {
    const char* name;
    bool hard;
    // Where the target should appear, in the coordinates of WorldToViewportPoint. For a hard
    // look-at it is just the expected centre and is not set on any component.
    float screenX;
    float screenY;
};

const AimCase kAimCases[] = {
    {"HardLookAtCentres", true, 0.5f, 0.5f},
    {"ComposerCentre", false, 0.5f, 0.5f},
    {"ComposerUpperLeft", false, 0.3f, 0.7f},
    {"ComposerLowerRight", false, 0.85f, 0.2f},
};

class VirtualCameraAim : public VirtualCameraTest, public testing::WithParamInterface<AimCase> {};

TEST_P(VirtualCameraAim, KeepsTheTargetAtItsScreenPointWithoutRoll)
{
    const AimCase& c = GetParam();
    Transform* target = AddTarget("Target", {-3, 4, 6});
    // Begins rolled and facing away from the target, so the aim has to correct both and cannot
    // pass by keeping the old rotation.
    VirtualCamera* vcam = AddVirtualCamera("Aiming", {1, 2, -8}, 10, Quaternion::Euler(0, 150, 40));
    vcam->LookAt = target;
    if (c.hard) {
        vcam->GetGameObject()->AddComponent<HardLookAt>();
    } else {
        Composer* composer = vcam->GetGameObject()->AddComponent<Composer>();
        composer->m_ScreenX = c.screenX;
        composer->m_ScreenY = c.screenY;
    }
    const auto expectOnPoint = [&] {
        const Vector3 seen = RealCamera()->WorldToViewportPoint(target->Position());
        EXPECT_NEAR(c.screenX, seen.x, 1e-4f);
        EXPECT_NEAR(c.screenY, seen.y, 1e-4f);
        // A point behind the camera can project to the same place on screen, so the depth is
        // checked too.
        EXPECT_GT(seen.z, 0.0f);
        // A level camera's right vector lies flat, so any height in it means roll.
        EXPECT_NEAR(0.0f, Shown()->Right().y, 1e-5f) << "no roll";
    };
    RunFrames(1);
    expectOnPoint();

    target->SetPosition({6, -2, 1});
    // Soon enough after the jump that a Composer is still well off its point; a hard look-at has
    // no lag to check.
    RunFrames(2);
    if (!c.hard) {
        const Vector3 seen = RealCamera()->WorldToViewportPoint(target->Position());
        EXPECT_GT(std::hypot(seen.x - c.screenX, seen.y - c.screenY), 0.05f) << "a damped turn lags";
    }
    // Time for the damped turn to die out, after which both kinds of aim must meet the tight
    // tolerance again.
    RunFrames(64 * 3);
    expectOnPoint();
}

INSTANTIATE_TEST_SUITE_P(Table, VirtualCameraAim, testing::ValuesIn(kAimCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine::test
