/*
 * Exercises the components that steer cameras and the transforms they follow: smoothed proxies, a
 * chaser with a locked axis, a widening target group, an offset toward the camera and an axis
 * lock. Most are added to an inactive object, given their references and numbers through
 * FieldList, and then activated, because waking is when they read their starting state. Frames are
 * then run at a fixed step, or an update method is called directly where the exact number of
 * updates matters. Expected positions follow from the small numbers set up in each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/FieldList.h"
#include "engine/core/SceneTest.h"
#include "engine/render/Camera.h"
#include "engine/time/FrameLoop.h"
#include "game/behaviours/Camera/CameraController.h"
#include "game/behaviours/Camera/CameraRigAxisLock.h"
#include "game/behaviours/Camera/TransformChaser.h"
#include "game/behaviours/Camera/TransformOffsetToCamera.h"
#include "game/behaviours/Camera/VirtualCameraController.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

// Seconds per frame; a fixed value makes smoothing results repeatable.
constexpr double kStep = 0.02;

class CameraRigsTest : public scene_test::SceneTest {
protected:
    // The frame count carries over between calls, so a second call continues the clock and does
    // not restart it.
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            ++frame_;
            loop_.RunFrame(kStep, kStep * frame_);
        }
    }

    // Creates a new object at each call, even for a name already used; callers hold the pointer
    // and do not look it up by name.
    static Transform* Point(const char* name, const Vector3& position)
    {
        Transform* transform = GameObject::Create(name)->GetTransform();
        transform->SetPosition(position);
        return transform;
    }

    // A component on a new inactive object, for its fields to be set before it wakes.
    template <class T>
    static T* Dormant(const char* name)
    {
        // The caller must activate the object once the fields are set, or the component does not
        // wake.
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        return object->AddComponent<T>();
    }

    engine::FrameLoop loop_;

private:
    int frame_ = 0;
};

} // namespace

TEST_F(CameraRigsTest, ProxiesCoverATenthOfTheRemainingDistancePerStepAndStopRetargetsBoth)
{
    auto* controller = Dormant<Utilities::VirtualCameraController>("Rig");
    GameObject* rig = controller->GetGameObject();
    auto* vcam = rig->AddComponent<engine::VirtualCamera>();
    Transform* follow = Point("Fighter", {0, 0, 0});
    Transform* lookAt = Point("Enemy", {0, 0, 4});
    // The proxies start far from both targets, so finding them on the targets after activation
    // proves that they were moved there.
    Transform* realFollow = Point("FollowProxy", {9, 9, 9});
    Transform* realLookAt = Point("LookAtProxy", {9, 9, 9});
    engine::FieldList fields(*controller);
    fields.Get<Ref<engine::VirtualCamera>>("_virtualCamera") = vcam;
    fields.Get<Ref<Transform>>("_followTarget") = follow;
    fields.Get<Ref<Transform>>("_lookAtTarget") = lookAt;
    fields.Get<Ref<Transform>>("_realFollowTarget") = realFollow;
    fields.Get<Ref<Transform>>("_realLookAtTarget") = realLookAt;
    rig->SetActive(true);
    EXPECT_EQ(realFollow, vcam->Follow.Get());
    EXPECT_EQ(realLookAt, vcam->LookAt.Get());
    EXPECT_EQ(Vector3(0, 0, 4), realLookAt->Position()) << "the proxies start on their targets";

    follow->SetPosition({1, 0, 0});
    // Called directly, so exactly ten updates happen. Each leaves 0.9 of the gap: 0.9^10 is about
    // 0.349, so the proxy has covered about 0.651 of the one unit.
    for (int i = 0; i < 10; ++i) {
        controller->UpdateChasers();
    }
    EXPECT_NEAR(1.0f - std::pow(0.9f, 10.0f), realFollow->Position().x, 1e-5f);
    EXPECT_NEAR(0.651f, realFollow->Position().x, 1e-3f);

    // Both proxies now chase the fighter. The look-at proxy has the longer way, about 4.1 units
    // from (0, 0, 4) to (1, 0, 0); at a tenth per step it needs about 80 steps to come within
    // 0.001.
    controller->Stop(follow);
    RunFrames(200);
    EXPECT_LT(Vector3::Distance(follow->Position(), realLookAt->Position()), 1e-3f);
    EXPECT_LT(Vector3::Distance(follow->Position(), realFollow->Position()), 1e-3f);
}

TEST_F(CameraRigsTest, ChaserHoldsALockedAxisAtTheOffsetWhateverTheTargetHeight)
{
    auto* chaser = Dormant<Utilities::TransformChaser>("Label");
    engine::FieldList fields(*chaser);
    fields.Get<float>("_chasePositionMultiplier") = 0.5f;
    fields.Get<bool>("_lockPositionY") = true;
    chaser->GetGameObject()->SetActive(true);
    Transform* target = Point("Target", {4, 10, 0});
    // With Y locked, the offset's 2 is used as the height itself. Added to the target's height it
    // would be 12.
    chaser->StartChase(target, {0, 2, 0});
    RunFrames(30);
    const Vector3 position = chaser->GetTransform()->Position();
    EXPECT_NEAR(4.0f, position.x, 1e-3f);
    // Exact, unlike X: the locked axis is set outright and does not approach its value by
    // smoothing.
    EXPECT_EQ(2.0f, position.y);
    // Dropping the target to -7 must leave the height at 2, while the free Z axis still follows
    // from 0 to 1.
    target->SetPosition({4, -7, 1});
    RunFrames(30);
    EXPECT_EQ(2.0f, chaser->GetTransform()->Position().y);
    EXPECT_NEAR(1.0f, chaser->GetTransform()->Position().z, 1e-3f);
}

TEST_F(CameraRigsTest, TargetGroupRadiiWidenFromThoseAtCreation)
{
    auto* controller = Dormant<Core::CameraController>("Framing");
    GameObject* object = controller->GetGameObject();
    auto* group = object->AddComponent<engine::TargetGroup>();
    // The radii must be in place before activation, since these become the base values for later
    // widening.
    group->m_Targets = {{Point("A", {}), 1.0f, 1.5f}, {Point("B", {}), 1.0f, 0.5f}};
    engine::FieldList fields(*controller);
    fields.Get<Ref<engine::TargetGroup>>("_rigTargetGroup") = group;
    fields.Get<float>("_expandRadiusMultiplier") = 2.0f;
    object->SetActive(true);

    // The argument is scaled by the multiplier and added to each base: 0.25 * 2 = 0.5, giving 1.5
    // + 0.5 = 2.0 and 0.5 + 0.5 = 1.0.
    controller->UpdateRadius(0.25f);
    EXPECT_FLOAT_EQ(2.0f, group->m_Targets[0].radius);
    EXPECT_FLOAT_EQ(1.0f, group->m_Targets[1].radius);
    // Zero restores the base radii, which shows that calls do not add up.
    controller->UpdateRadius(0.0f);
    EXPECT_FLOAT_EQ(1.5f, group->m_Targets[0].radius);
    EXPECT_FLOAT_EQ(0.5f, group->m_Targets[1].radius);
}

TEST_F(CameraRigsTest, OffsetTowardTheCameraClampsItsRate)
{
    GameObject* cameraObject = GameObject::Create("Camera");
    // The component is given no camera reference, so the tag is what lets it find this one.
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->GetTransform()->SetPosition({0, 10, -10});
    // The anchor lands between the start point and the camera, plus the initial offset. At 0.5,
    // halfway from (2, 0, 0) to (0, 10, -10) is (1, 5, -5), and adding (0, 1, 0) gives (1, 6, -5).
    // A rate of 2 is held at 1.
    const struct {
        float rate;
        Vector3 expected;
    } cases[] = {{0.0f, {2, 1, 0}}, {0.5f, {1, 6, -5}}, {1.0f, {0, 11, -10}}, {2.0f, {0, 11, -10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate);
        auto* offset = Dormant<Utilities::TransformOffsetToCamera>("Offset");
        Transform* anchor = Point("Anchor", {});
        // Turned away from identity first, so that the check below shows the component resetting
        // it.
        anchor->SetRotation(engine::Quaternion::Euler(0, 90, 0));
        engine::FieldList fields(*offset);
        fields.Get<Ref<Transform>>("_targetAnchor") = anchor;
        fields.Get<Ref<Transform>>("_fromAnchor") = Point("From", {2, 0, 0});
        fields.Get<float>("_offsetCameraRate") = c.rate;
        fields.Get<Vector3>("_initialOffset") = {0, 1, 0};
        offset->GetGameObject()->SetActive(true);
        RunFrames(1);
        EXPECT_LT(Vector3::Distance(c.expected, anchor->Position()), 1e-4f);
        EXPECT_EQ(engine::Quaternion::identity, anchor->Rotation());
        // Removed at once, so that this case's component does not run during the next one.
        engine::DestroyImmediate(offset->GetGameObject());
    }
}

TEST_F(CameraRigsTest, AxisLockPinsXInThePoseTheBrainShows)
{
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<engine::CameraBrain>();
    GameObject* rig = GameObject::Create("Rig");
    rig->AddComponent<engine::VirtualCamera>();
    // X starts at -4, away from the locked 3, while Y and Z must pass through to the shown camera
    // unchanged.
    rig->GetTransform()->SetPosition({-4, 1, -10});
    auto* lock = rig->AddComponent<Utilities::Scripts::CameraRigAxisLock>();
    lock->m_XPosition = 3.0f;
    // The brain copies the virtual camera's pose during a frame, so the lock can be seen on the
    // real camera only after frames have run.
    RunFrames(2);
    EXPECT_FLOAT_EQ(3.0f, cameraObject->GetTransform()->Position().x);
    EXPECT_FLOAT_EQ(1.0f, cameraObject->GetTransform()->Position().y);
    EXPECT_FLOAT_EQ(-10.0f, cameraObject->GetTransform()->Position().z);
}
