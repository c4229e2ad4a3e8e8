/*
 * Checks how a ragdoll joint weakens, follows and breaks while the world is simulated. The tests
 * hang three jointed bodies from a fixed anchor, initialize the controller, then alternate its
 * fixed update with a physics step and read the results off the engine's own joints. Shock is the
 * shared quantity behind the spring tests: it is set through the controller, it softens the
 * angular drives of the joints, and it fades from update to update. Private settings are reached
 * by field name, and those a test changes before initializing must be in place by then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/MathExpect.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/time/Time.h"
#include "game/utilities/LogCapture.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollRig.h"

using ActiveRagdoll::ActiveRagdollJoint;
using engine::Quaternion;
using engine::Vector3;

namespace {

class ActiveRagdollJointTest : public ragdoll_test::RagdollTest {
protected:
    static float XSpring(const ActiveRagdollJoint* joint)
    {
        return joint->ConfigurableJoint()->AngularXDrive().positionSpring;
    }
    static float YZSpring(const ActiveRagdollJoint* joint)
    {
        return joint->ConfigurableJoint()->AngularYZDrive().positionSpring;
    }

    // Each physics step as the owner runs it: the joints, then the world.
    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            // The drives are updated before the world moves, so a simulated step uses the spring
            // strength worked out in the same pass.
            controller->ManualFixedUpdate();
            Step();
        }
    }

    // Three transforms mirroring the chain, each joint following its twin.
    std::vector<engine::Transform*> AddTwin()
    {
        std::vector<engine::Transform*> twin;
        engine::Transform* parent = nullptr;
        for (const char* name : { "Root", "Upper", "Lower" }) {
            engine::GameObject* object = engine::GameObject::Create(std::string("Twin") + name, parent);
            twin.push_back(object->GetTransform());
            parent = object->GetTransform();
            // By now parent already holds the object just created, so the joint gets the twin of
            // its own bone and not the twin's parent. The joints must exist, so the chain is built
            // first.
            Field<engine::Ref<engine::Transform>>(*Joint(name), "_targetTransform") = parent;
        }
        return twin;
    }
};

TEST_F(ActiveRagdollJointTest, ShockWeakensTheSpringsAndRecoversAtTheStatedPace)
{
    BuildChain();
    controller->Initialize();
    ActiveRagdollJoint* upper = Joint("Upper");
    controller->SetShock(-1.0f);
    ASSERT_FLOAT_EQ(upper->Shock(), 50.0f);

    Run(1);
    // The spring is set from the shock before that shock fades: 50 gives 800 * exp(-1.5 * 50),
    // although the shock itself reads 46 afterwards.
    EXPECT_NEAR(XSpring(upper), 800.0 * std::exp(-75.0), 1e-33);
    EXPECT_NEAR(upper->Shock(), 46.0f, 1e-4);

    // The figures fit a loss of 8 percent a step, 4 * 0.02. Step 57 then works with 50 * 0.92^56,
    // about 0.47, for a spring near 396; step 58 works with about 0.43, for a spring near 419. The
    // half-strength mark of 400 is passed between the two.
    Run(56);
    EXPECT_LT(XSpring(upper), 400.0f);
    Run(1);
    EXPECT_GT(XSpring(upper), 400.0f);
    EXPECT_GT(YZSpring(upper), 400.0f);
    EXPECT_LT(YZSpring(upper), 800.0f);
}

TEST_F(ActiveRagdollJointTest, ALongStepNeverTurnsTheShockNegative)
{
    BuildChain();
    controller->Initialize();
    engine::Time::SetFixedStep(0.5f);
    controller->SetShock(10.0f);
    // At the same pace a half-second step would take off twice the shock, 10 - 20 = -10. The
    // second update is needed because the spring is set from the shock left by the first, and a
    // negative one would push it above 800.
    controller->ManualFixedUpdate();
    controller->ManualFixedUpdate();
    engine::Time::SetFixedStep(0.02f);
    EXPECT_FLOAT_EQ(Joint("Upper")->Shock(), 0.0f);
    EXPECT_FLOAT_EQ(XSpring(Joint("Upper")), 800.0f) << "never above full strength";
}

TEST_F(ActiveRagdollJointTest, FollowsItsTwinAndHangsLimpWhenShocked)
{
    BuildChain();
    controller->Initialize();
    const std::vector<engine::Transform*> twin = AddTwin();
    // About the hanging axis, so gravity neither helps nor resists.
    twin[1]->SetLocalRotation(Quaternion::Euler(0, 60, 0));
    twin[2]->SetLocalRotation(Quaternion::Euler(0, -45, 0));

    controller->SetShock(50.0f);
    // After twenty steps the shock is still about 10, which leaves a spring of roughly 0.0002, so
    // the twin's 60 degrees have next to no pull.
    Run(20);
    EXPECT_LT(Quaternion::Angle(Bone("Upper")->GetTransform()->LocalRotation(), Quaternion::identity), 1.0f);

    // So small a shock leaves the spring at about 799 of 800, and fifty steps give the bones one
    // simulated second to reach the twin.
    controller->SetShock(0.001f);
    Run(50);
    EXPECT_TRUE(SameRotation(Bone("Upper")->GetTransform()->LocalRotation(), twin[1]->LocalRotation(), 3.0));
    EXPECT_TRUE(SameRotation(Bone("Lower")->GetTransform()->LocalRotation(), twin[2]->LocalRotation(), 3.0));
}

TEST_F(ActiveRagdollJointTest, TargetRotationInTheJointFrameStaysFiniteAndRefusesWorldSpace)
{
    BuildChain();
    engine::ConfigurableJoint* joint = Joint("Upper")->ConfigurableJoint();
    const Quaternion target = Quaternion::Euler(0, 0, 30);
    const struct {
        const char* name;
        Vector3 axis;
        Vector3 secondary;
        Quaternion expected;
    } cases[] = {
        { "default frame", Vector3::right, Vector3::up, Quaternion::Inverse(target) },
        { "degenerate frame is the identity", Vector3::up, Vector3::up, Quaternion::Inverse(target) },
    };
    // The start rotation is the identity, so the expected target is just the inverse, -30 degrees
    // about z. In the second case both axes are parallel, their cross product is zero, and a frame
    // built from it by normalizing could turn into NaN.
    for (const auto& c : cases) {
        joint->SetAxis(c.axis);
        joint->SetSecondaryAxis(c.secondary);
        ActiveRagdollJoint::SetTargetRotationLocal(*joint, target, Quaternion::identity);
        const Quaternion result = joint->TargetRotation();
        EXPECT_TRUE(std::isfinite(result.x) && std::isfinite(result.w)) << c.name;
        EXPECT_TRUE(SameRotation(result, c.expected, 0.01)) << c.name;
    }

    LogCapture log;
    const Quaternion before = joint->TargetRotation();
    joint->SetConfiguredInWorldSpace(true);
    ActiveRagdollJoint::SetTargetRotationLocal(*joint, Quaternion::Euler(50, 0, 0), Quaternion::identity);
    EXPECT_TRUE(SameRotation(joint->TargetRotation(), before, 0.01)) << "kept";
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].text, "needs joint local space");
}

TEST_F(ActiveRagdollJointTest, AnchorsAreHeldAsAuthoredAndWrittenBackOnceOnTheFirstFrameStep)
{
    BuildChain();
    engine::ConfigurableJoint* joint = Joint("Upper")->ConfigurableJoint();
    EXPECT_FALSE(joint->AutoConfigureConnectedAnchor());
    // Read before Initialize, so the comparison below is with the value the joint was built with.
    const Vector3 connected = joint->ConnectedAnchor();
    controller->Initialize();
    joint->SetAnchor(Vector3(0, 2, 0));
    joint->SetConnectedAnchor(Vector3(3, 0, 0));
    controller->ManualUpdate();
    EXPECT_TRUE(Near(joint->Anchor(), Vector3(0, 0.5f, 0)));
    EXPECT_TRUE(Near(joint->ConnectedAnchor(), connected));
    joint->SetAnchor(Vector3(0, 2, 0));
    controller->ManualUpdate();
    EXPECT_TRUE(Near(joint->Anchor(), Vector3(0, 2, 0))) << "only once";
}

TEST_F(ActiveRagdollJointTest, AnEngineBreakRaisesBrokenBeforeForcedAndStopsTheJointsBelow)
{
    BuildChain();
    auto& children
        = Field<ActiveRagdoll::ActiveRagdollJointAttributes>(*controller, "_childrenActiveRagdollJointsAttributes");
    // The reference matters: a copy would leave the controller's own settings unchanged.
    children.BreakForce = 50.0f;
    controller->Initialize();
    std::vector<std::string> journal;
    for (const char* name : { "Upper", "Lower" }) {
        ActiveRagdollJoint* joint = Joint(name);
        joint->OnBroken.Subscribe(
            [&journal, name](ActiveRagdollJoint*) { journal.push_back(std::string(name) + " broken"); });
        joint->OnBreakJointForced.Subscribe(
            [&journal, name](ActiveRagdollJoint*, float) { journal.push_back(std::string(name) + " forced"); });
    }
    controller->OnBrokenJoint.Subscribe(
        [&journal](ActiveRagdollJoint* j) { journal.push_back("relay broken " + j->Name()); });
    controller->OnBreakJointForced.Subscribe(
        [&journal](ActiveRagdollJoint* j, float) { journal.push_back("relay forced " + j->Name()); });

    Joint("Upper")->AddForce(Vector3(0, -4000, 0), engine::ForceMode::Impulse);
    // Stops at the first step that records anything, so the whole expected sequence has to arrive
    // within that one step.
    for (int i = 0; i < 5 && journal.empty(); ++i) {
        Run(1);
    }
    // The controller subscribed first.
    const std::vector<std::string> expected = { "relay broken Upper", "Upper broken", "relay broken Lower",
        "Lower broken", "relay forced Upper", "Upper forced" };
    // Lower is reported broken between Upper's two events but gets no forced event of its own, as
    // the force limit was passed at Upper.
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(Joint("Lower")->ConfigurableJoint(), nullptr);
    EXPECT_EQ(Bone("Lower")->GetComponent<engine::ConfigurableJoint>(), nullptr) << "gone at once";
}

} // namespace
