/*
 * Checks how the controller sets up the joints of a humanoid ragdoll, passes shock values to them,
 * breaks them and finds them by body part. The fixture builds the figure but leaves Initialize to
 * the test, so settings can be changed first and are then copied to the joints. Breaking is
 * observed through the controller's event, counted by joint name, because a break can spread to
 * the joints below and must still be reported once for each. Queries for living joints are then
 * compared with what was broken.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/MathExpect.h"
#include "engine/physics/ConfigurableJoint.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollRig.h"

using ActiveRagdoll::ActiveRagdollJoint;
using engine::ConfigurableJointMotion;

namespace {

class ActiveRagdollControllerTest : public ragdoll_test::RagdollTest {
protected:
    // Break events received per joint name. A count above one would mean that a joint was reported
    // twice.
    std::map<std::string, int> broken;

    void SetUp() override
    {
        RagdollTest::SetUp();
        // The controller is not initialized here, because some tests must change its settings
        // beforehand.
        BuildHumanoid();
    }

    void CountBreaks()
    {
        controller->OnBrokenJoint.Subscribe([this](ActiveRagdollJoint* joint) { ++broken[joint->Name()]; });
    }
};

TEST_F(ActiveRagdollControllerTest, RootMovesFreelyChildrenOnlyTurnAndAuthoredDampersStay)
{
    // Field gives a reference to the member with this name, so the assignments below change the
    // controller itself. They have to come before Initialize, which hands the values to the
    // joints.
    auto& children =
        Field<ActiveRagdoll::ActiveRagdollJointAttributes>(*controller, "_childrenActiveRagdollJointsAttributes");
    children.LinearLimitLimit = 2.0f;
    children.AngularXDrivePositionSpring = 300.0f;
    children.RigidbodyMass = 3.0f;
    children.JointWeight = 0.25f;
    Field<std::string>(*controller, "_jointTagName") = "Bone";
    Field<std::int32_t>(*controller, "_jointLayer") = 12;
    controller->Initialize();

    engine::ConfigurableJoint* root = Joint("Hips")->ConfigurableJoint();
    EXPECT_EQ(root->XMotion(), ConfigurableJointMotion::Free);
    EXPECT_EQ(root->ZMotion(), ConfigurableJointMotion::Free);
    // The root has its own attributes: the spring of 300 set for the children must not reach it.
    EXPECT_FLOAT_EQ(root->AngularXDrive().positionSpring, 800.0f);
    EXPECT_TRUE(Joint("Hips")->IsRootJoint());

    ActiveRagdollJoint* arm = Joint("LeftLowerArm");
    engine::ConfigurableJoint* joint = arm->ConfigurableJoint();
    EXPECT_EQ(joint->XMotion(), ConfigurableJointMotion::Locked) << "whatever its linear limit says";
    EXPECT_EQ(joint->YMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(joint->AngularYMotion(), ConfigurableJointMotion::Free);
    EXPECT_FLOAT_EQ(joint->LinearLimit().limit, 2.0f);
    EXPECT_FLOAT_EQ(joint->AngularXDrive().positionSpring, 300.0f);
    // The spring was replaced, but the damper was not among the edited values and must keep what
    // the joint was authored with.
    EXPECT_FLOAT_EQ(joint->AngularXDrive().positionDamper, 40.0f);
    EXPECT_FLOAT_EQ(joint->AngularYZDrive().maximumForce, 5000.0f);
    EXPECT_FLOAT_EQ(arm->Rigidbody()->Mass(), 3.0f);
    EXPECT_FLOAT_EQ(arm->JointWeight(), 0.25f);
    EXPECT_FALSE(arm->IsRootJoint());
    EXPECT_EQ(arm->OwnerActiveRagdollController(), controller);
    EXPECT_EQ(arm->GetGameObject()->Tag(), "Bone");
    EXPECT_EQ(arm->GetGameObject()->Layer(), 12);
    // Each bone of the figure ends up with a joint known to the controller.
    EXPECT_EQ(controller->ActiveRagdollJoints().size(), bones.size());
}

TEST_F(ActiveRagdollControllerTest, ShockIsTheGivenValueOrEachJointsOwnDefault)
{
    ActiveRagdoll::ActiveRagdollJointShockData root;
    root.DefaultShock = 20.0f;
    ActiveRagdoll::ActiveRagdollJointShockData child;
    child.DefaultShock = 50.0f;
    // Root and children take separate data, and the different defaults show which of the two a
    // joint received.
    controller->SetShockData(root, child);
    controller->Initialize();
    const struct {
        float shock;
        float root;
        float child;
    } cases[] = {{0.0f, 20.0f, 50.0f}, {-1.0f, 20.0f, 50.0f}, {10.0f, 10.0f, 10.0f}};
    for (const auto& c : cases) {
        controller->SetShock(c.shock);
        EXPECT_FLOAT_EQ(Joint("Hips")->Shock(), c.root) << c.shock;
        EXPECT_FLOAT_EQ(Joint("LeftFoot")->Shock(), c.child) << c.shock;
    }
}

TEST_F(ActiveRagdollControllerTest, BreakingAnUpperArmBreaksTheJointsBelowItOnceEach)
{
    controller->Initialize();
    CountBreaks();
    // An unknown name is ignored and raises no event.
    controller->BreakJoint("NoSuchBone");
    EXPECT_TRUE(broken.empty());

    controller->BreakJoint("LeftUpperArm");
    // The break runs down the arm from the named joint. The chest, above it, stays whole.
    const std::map<std::string, int> expected = {{"LeftHand", 1}, {"LeftLowerArm", 1}, {"LeftUpperArm", 1}};
    EXPECT_EQ(broken, expected);
    EXPECT_TRUE(Joint("LeftHand")->IsBroken());
    // Breaking removes the physics joint from the bone, but the ragdoll joint remains and can
    // still be asked whether it is broken.
    EXPECT_EQ(Bone("LeftUpperArm")->GetComponent<engine::ConfigurableJoint>(), nullptr);
    EXPECT_FALSE(Joint("Chest")->IsBroken());
    EXPECT_EQ(controller->FilterAliveJoints().size(), bones.size() - 3);
}

TEST_F(ActiveRagdollControllerTest, BreakAllJointBreaksEachJointOnceEvenWhenChildrenChain)
{
    controller->Initialize();
    // With the flag set, a joint can be reached twice in BreakAllJoint: once through its parent
    // and once in its own turn. The second visit must not raise the event again.
    controller->SetBreakChildrenJointsEnabled(true);
    EXPECT_FALSE(Joint("Hips")->BreakChildJointsEnabled()) << "the root keeps its flag";
    EXPECT_TRUE(Joint("Spine")->BreakChildJointsEnabled());
    CountBreaks();
    controller->BreakAllJoint();
    EXPECT_EQ(broken.size(), bones.size());
    for (const auto& [name, count] : broken) {
        EXPECT_EQ(count, 1) << name;
    }
    EXPECT_TRUE(controller->FilterAliveJoints().empty());
    // With no living joint to choose from, the result is null, so callers must check it.
    EXPECT_EQ(controller->PickAliveJoint(), nullptr);
}

TEST_F(ActiveRagdollControllerTest, LowerBodyRateCountsTheUnbrokenLowerBodyJoints)
{
    controller->Initialize();
    EXPECT_FLOAT_EQ(controller->AliveLowerBodyActiveRagdollJointsRate(), 1.0f);
    // Chest is not part of the lower body and must not change the rate. The other three breaks
    // bring it to one half, so six joints are counted in total.
    for (const char* name : {"LeftFoot", "RightFoot", "LeftLowerLeg", "Chest"}) {
        Joint(name)->Break(false);
    }
    EXPECT_FLOAT_EQ(controller->AliveLowerBodyActiveRagdollJointsRate(), 0.5f);
}

TEST_F(ActiveRagdollControllerTest, HandsAndFeetAreFoundThroughTheRigAndGetRelays)
{
    controller->Initialize();
    ASSERT_EQ(controller->HandActiveRagdollJoints().size(), 2u);
    // Left comes before right, for hands and feet alike, and callers may index by that order.
    EXPECT_EQ(controller->HandActiveRagdollJoints()[0].Get(), Joint("LeftHand"));
    EXPECT_EQ(controller->FootActiveRagdollJoints()[1].Get(), Joint("RightFoot"));
    ASSERT_EQ(controller->FootCollisionEventHandlersBroadcast().size(), 2u);
    EXPECT_EQ(controller->FootCollisionEventHandlersBroadcast()[0]->GetGameObject(), Bone("LeftFoot"));

    ActiveRagdollJoint* joint = nullptr;
    EXPECT_TRUE(controller->TryGetJointByHumanoidBone(engine::HumanBodyBones::LeftLowerArm, joint));
    EXPECT_EQ(joint, Joint("LeftLowerArm"));
    // No joint is found for the head. The output still holds the arm from the call above, so a
    // failed lookup has to reset it to null.
    EXPECT_FALSE(controller->TryGetJointByHumanoidBone(engine::HumanBodyBones::Head, joint));
    EXPECT_EQ(joint, nullptr);
}

TEST_F(ActiveRagdollControllerTest, RootRotationStopsTheRootFollowingForGood)
{
    controller->Initialize();
    const engine::Quaternion facing = engine::Quaternion::Euler(0, 180, 0);
    controller->SetRootRotation(facing);
    // A later physics step must not overwrite the rotation just given. This works because the
    // root's own update has been switched off, and the step does not switch it on again.
    controller->ManualFixedUpdate();
    EXPECT_FALSE(Joint("Hips")->EnabledUpdate());
    EXPECT_TRUE(SameRotation(Joint("Hips")->ConfigurableJoint()->TargetRotation(), facing));
}

} // namespace
