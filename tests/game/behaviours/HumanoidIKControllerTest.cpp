/*
 * Checks that the controller's list of IK entries steers an animated arm. The fixture builds a
 * straight two-bone arm under an animator whose only layer has an IK pass. The tests write entries
 * straight into the controller's list, bind targets through its setters, and call
 * Animator::EvaluateAll, after which the hand's position shows whether an entry was applied.
 * Entries must be in the list before a setter is called, because the setters look for a matching
 * entry.
 */
#include "game/behaviours/HumanoidIKController.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FakeAssetResolver.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "game/utilities/LogCapture.h"

using engine::Animator;
using engine::AvatarIKGoal;
using engine::AvatarIKHint;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Game::HumanoidIKController;

namespace {

// An animator with an IK pass over a left arm of two unit bones along x, and the controller
// beside it.
class HumanoidIKControllerTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The controller asset has to be in the fake resolver before the Load below can find it by
        // the same key.
        assets_.Add("Controllers/Arm",
                    std::shared_ptr<engine::Object>(engine::DataAsset::Read(
                        R"({"type": "engine::AnimatorController",
                            "layers": [{"ikPass": true, "states": [{"name": "Pose"}]}]})",
                        "Controllers/Arm.json", &assets_)));
        GameObject* body = GameObject::Create("Body");
        animator_ = body->AddComponent<Animator>();
        animator_->SetController(
            dynamic_cast<engine::AnimatorController*>(assets_.Load("Controllers/Arm", typeid(void)).get()));
        shoulder_ = GameObject::Create("Shoulder", body->GetTransform())->GetTransform();
        Transform* elbow = GameObject::Create("Elbow", shoulder_)->GetTransform();
        hand_ = GameObject::Create("Hand", elbow)->GetTransform();
        // One unit for each bone puts the resting hand at (2, 0, 0) and limits its reach to 2
        // units from the shoulder.
        elbow->SetLocalPosition({1, 0, 0});
        hand_->SetLocalPosition({1, 0, 0});
        // The bone paths are relative to the body, so they have to follow the names and nesting of
        // the objects created above.
        animator_->SetHumanBones({{engine::HumanBodyBones::LeftUpperArm, "Shoulder"},
                                  {engine::HumanBodyBones::LeftLowerArm, "Shoulder/Elbow"},
                                  {engine::HumanBodyBones::LeftHand, "Shoulder/Elbow/Hand"}});
        // Added after the animator, because a controller on an object without one logs an error as
        // soon as it is added.
        controller_ = body->AddComponent<HumanoidIKController>();
    }

    // Returns a reference into the controller itself, so assigning to it replaces the live
    // entries. The field is looked up by its name, which must match the string here.
    std::vector<HumanoidIKController::IKControlInfo>& Infos() const
    {
        return engine::FieldList(*controller_).Get<std::vector<HumanoidIKController::IKControlInfo>>(
            "_ikControlInfos");
    }

    // Both weights are full, so an applied goal should put the hand on its target and not part of
    // the way. The two targets stay unset until a test binds them.
    static HumanoidIKController::IKControlInfo Entry(AvatarIKGoal goal, AvatarIKHint hint)
    {
        HumanoidIKController::IKControlInfo info;
        info.AvatorIKGoal = goal;
        info.AvatorIKHint = hint;
        info.PositionWeight = 1;
        info.HintPositionWeight = 1;
        return info;
    }

    Transform* Target(const std::string& name, const Vector3& at) const
    {
        Transform* target = GameObject::Create(name)->GetTransform();
        target->SetPosition(at);
        return target;
    }

    engine::test::FakeAssetResolver assets_;
    Animator* animator_ = nullptr;
    Transform* shoulder_ = nullptr;
    Transform* hand_ = nullptr;
    HumanoidIKController* controller_ = nullptr;
};

TEST_F(HumanoidIKControllerTest, HandEntryReachesItsTargetWithOrWithoutAHint)
{
    Infos() = {Entry(AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow)};
    // About 1.59 units from the shoulder (the root of 1.44 + 1 + 0.09), so within the arm's reach
    // of 2. The second goal below is about 1.12 away.
    const Vector3 goal{1.2f, 1.0f, 0.3f};
    controller_->SetIKTarget(AvatarIKGoal::LeftHand, Target("Goal", goal));
    Animator::EvaluateAll(0.02f);
    EXPECT_LT(Vector3::Distance(hand_->Position(), goal), 1e-3f);

    controller_->SetIKHintTarget(AvatarIKHint::LeftElbow, Target("Hint", {0, 2, 2}));
    const Vector3 other{0, 1, 0.5f};
    // Moves the Transform that is already bound, without calling the setter again, so the new
    // position has to be read at evaluation.
    Infos()[0].IKGoalTarget->SetPosition(other);
    Animator::EvaluateAll(0.02f);
    EXPECT_LT(Vector3::Distance(hand_->Position(), other), 1e-3f);
}

TEST_F(HumanoidIKControllerTest, EntryWithoutGoalOrSwitchedOffLeavesTheArm)
{
    Infos() = {Entry(AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow)};
    Animator::EvaluateAll(0.02f);
    // No goal is bound yet, so the hand keeps its rest position despite the full weights.
    EXPECT_LT(Vector3::Distance(hand_->Position(), {2, 0, 0}), 1e-4f);

    controller_->SetIKTarget(AvatarIKGoal::LeftHand, Target("Goal", {0, 1, 0}));
    // A reachable goal is now bound, which leaves this flag as the one thing holding the arm
    // still.
    Infos()[0].AutoUpdateIKEnabled = false;
    Animator::EvaluateAll(0.02f);
    EXPECT_LT(Vector3::Distance(hand_->Position(), {2, 0, 0}), 1e-4f);
}

TEST_F(HumanoidIKControllerTest, SettersTakeTheFirstMatchingEntryOnly)
{
    // The first entry is for another limb and the last two are equal, so a search from the front
    // must stop at index 1 and leave index 2 unset.
    Infos() = {Entry(AvatarIKGoal::RightHand, AvatarIKHint::RightElbow),
               Entry(AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow),
               Entry(AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow)};
    Transform* goal = Target("Goal", Vector3::zero);
    Transform* hint = Target("Hint", Vector3::zero);
    controller_->SetIKTarget(AvatarIKGoal::LeftHand, goal);
    controller_->SetIKHintTarget(AvatarIKHint::LeftElbow, hint);
    // No entry is for the left foot, so this call must leave the list as it is.
    controller_->SetIKTarget(AvatarIKGoal::LeftFoot, goal);
    EXPECT_FALSE(Infos()[0].IKGoalTarget.IsSet());
    EXPECT_EQ(goal, Infos()[1].IKGoalTarget.Get());
    EXPECT_EQ(hint, Infos()[1].IKHintTarget.Get());
    EXPECT_FALSE(Infos()[2].IKGoalTarget.IsSet());
    EXPECT_FALSE(Infos()[2].IKHintTarget.IsSet());
}

TEST_F(HumanoidIKControllerTest, WithoutAnAnimatorItLogsAndDoesNothing)
{
    // Capturing starts before the component is added, since the message is logged during
    // AddComponent.
    LogCapture log;
    auto* lone = GameObject::Create("Lone")->AddComponent<HumanoidIKController>();
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_NE(std::string::npos, log.messages[0].text.find("Lone"));
    EXPECT_NE(std::string::npos, log.messages[0].text.find("_animator"));
    // Gives the calls below an entry to work on, so that they do not return merely because the
    // list is empty.
    engine::FieldList(*lone).Get<std::vector<HumanoidIKController::IKControlInfo>>("_ikControlInfos") = {
        Entry(AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow)};
    lone->SetIKTarget(AvatarIKGoal::LeftHand, Target("Goal", Vector3::zero));
    lone->UpdateIK();
}

} // namespace
