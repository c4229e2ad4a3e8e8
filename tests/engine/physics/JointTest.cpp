/*
 * Tests joints by simulating small groups of boxes and measuring where they end up. The Joints
 * fixture supplies the boxes, ball sockets and fixed steps, while AnchorGap and Relative turn the
 * resulting poses into something to compare. Table-driven suites build on it for rotation drives,
 * break thresholds and spring distances; the remaining tests cover a loaded arm, swinging sockets,
 * changes to the joined bodies and joint settings read from a template.
 */
#include "engine/physics/Joint.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
// One second of kStep: 50 * 0.02 = 1. The two constants must change together.
constexpr int kStepsPerSecond = 50;

class BreakLog : public Behaviour {
public:
    std::vector<float> forces;

    void OnJointBreak(float breakForce) override { forces.push_back(breakForce); }
};

class Joints : public scene_test::SceneTest {
protected:
    static void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i) {
            PhysicsScene::Default().Simulate(kStep);
        }
    }

    // A unit box with a rigid body.
    static Rigidbody* Box(const std::string& name, const Vector3& position,
                          const Quaternion& rotation = Quaternion::identity)
    {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPositionAndRotation(position, rotation);
        object->AddComponent<BoxCollider>();
        return object->AddComponent<Rigidbody>();
    }

    // Locks the three linear motions and leaves rotation to the caller. A null connected body ties
    // the joint to the world. The connected anchor is not set here but worked out by the joint, so
    // the bodies must stand in place before the call.
    static ConfigurableJoint* BallSocket(Rigidbody* body, Rigidbody* connected, const Vector3& anchor)
    {
        auto* joint = body->GetGameObject()->AddComponent<ConfigurableJoint>();
        joint->SetConnectedBody(connected);
        joint->SetAnchor(anchor);
        joint->SetXMotion(ConfigurableJointMotion::Locked);
        joint->SetYMotion(ConfigurableJointMotion::Locked);
        joint->SetZMotion(ConfigurableJointMotion::Locked);
        return joint;
    }

    // How far apart the joint's anchor and its connected anchor are in the world.
    static float AnchorGap(ConfigurableJoint& joint)
    {
        Vector3 anchor = joint.GetTransform()->TransformPoint(joint.Anchor());
        Rigidbody* connected = joint.ConnectedBody();
        // Without a connected body the connected anchor is already a world point and must not be
        // transformed.
        Vector3 connectedAnchor = connected != nullptr
                                      ? connected->GetTransform()->TransformPoint(joint.ConnectedAnchor())
                                      : joint.ConnectedAnchor();
        return Vector3::Distance(anchor, connectedAnchor);
    }

    // The pose of `to` seen from `from`; it stays the same while both move as one rigid piece.
    static Pose Relative(const Rigidbody& from, const Rigidbody& to)
    {
        Pose a{from.Position(), from.Rotation()};
        Pose b{to.Position(), to.Rotation()};
        return a.Inverse() * b;
    }
};

struct DriveCase {
    const char* name;
    RotationDriveMode mode;
    Vector3 axis;
    Vector3 secondaryAxis;
    Quaternion start;
    Quaternion wanted;
};

class Drives : public Joints, public testing::WithParamInterface<DriveCase> {};

// The target that turns a joint's body to `wanted` (here relative to the world) from the
// rotation its frame was captured at, with the frame built from the joint's axes.
Quaternion TargetFor(const ConfigurableJoint& joint, const Quaternion& start, const Quaternion& wanted)
{
    Vector3 right = joint.Axis();
    Vector3 forward = Vector3::Cross(right, joint.SecondaryAxis()).Normalized();
    // Up is rebuilt from the other two axes, so the frame is orthogonal even when the secondary
    // axis is not perpendicular to the axis.
    Vector3 up = Vector3::Cross(forward, right).Normalized();
    Quaternion frame = Quaternion::LookRotation(forward, up);
    // The target is the inverse of the turn from start to wanted, expressed in the joint's frame.
    // With axes right and up the frame is the identity, so from an identity start a wanted 60
    // degrees about x gives a target of -60 degrees. Wanted equal to start gives the identity.
    return Quaternion::Inverse(frame) * Quaternion::Inverse(wanted) * start * frame;
}

} // namespace

TEST_P(Drives, PullTheJointToItsTargetWithinASecondAndGoLimpAtSpringZero)
{
    const DriveCase& c = GetParam();
    Rigidbody* body = Box("Bone", {0, 5, 0}, c.start);
    // Anchored at the box's own centre, so its weight has no lever about the pivot and the drives
    // alone turn it.
    ConfigurableJoint* joint = BallSocket(body, nullptr, Vector3::zero);
    joint->SetAxis(c.axis);
    joint->SetSecondaryAxis(c.secondaryAxis);
    joint->SetRotationDriveMode(c.mode);
    JointDrive drive{800.0f, 40.0f};
    // The same drive goes into all three slots, so the case's mode finds it whichever of them it
    // reads.
    joint->SetAngularXDrive(drive);
    joint->SetAngularYZDrive(drive);
    joint->SetSlerpDrive(drive);
    joint->SetTargetRotation(TargetFor(*joint, c.start, c.wanted));
    Step(kStepsPerSecond);
    EXPECT_TRUE(SameRotation(body->Rotation(), c.wanted, 2.0));

    // Only the spring is cleared. The target also moves away to the identity, so a drive that
    // still pulled would turn the body off the wanted rotation.
    drive.positionSpring = 0.0f;
    joint->SetAngularXDrive(drive);
    joint->SetAngularYZDrive(drive);
    joint->SetSlerpDrive(drive);
    joint->SetTargetRotation(Quaternion::identity);
    Step(kStepsPerSecond);
    EXPECT_TRUE(SameRotation(body->Rotation(), c.wanted, 2.0)) << "nothing pulls it back";
}

// The cases cover both drive modes, starts that are not the identity, and axes other than right
// and up. Two of them use 89 degrees about y, just short of a quarter turn.
INSTANTIATE_TEST_SUITE_P(
    Table, Drives,
    testing::Values(
        DriveCase{"Twist", RotationDriveMode::XYAndZ, Vector3::right, Vector3::up, Quaternion::identity,
                  Quaternion::Euler(60, 0, 0)},
        DriveCase{"NearlyQuarterTurnAboutTheMiddleAxis", RotationDriveMode::XYAndZ, Vector3::right, Vector3::up,
                  Quaternion::Euler(10, 20, 30), Quaternion::Euler(-30, 89, 60)},
        DriveCase{"OwnAxes", RotationDriveMode::XYAndZ, Vector3::forward, Vector3::right, Quaternion::Euler(0, 45, 0),
                  Quaternion::Euler(40, -30, 10)},
        DriveCase{"Slerp", RotationDriveMode::Slerp, Vector3::up, Vector3::forward, Quaternion::Euler(10, 20, 30),
                  Quaternion::Euler(120, -89, 0)}),
    [](const testing::TestParamInfo<DriveCase>& info) { return info.param.name; });

// A horizontal arm of three boxes on stiff drives, the first one held by the world: each joint gives
// way only by its load over its spring, solved with the joints and gravity of the step.
TEST_F(Joints, StiffDrivesHoldAnArmUnderGravityAsTheirSpringsSay)
{
    constexpr int kBoxes = 3;
    constexpr float kMass = 10.0f;
    const JointDrive drive{50000.0f, 40.0f};
    std::vector<Rigidbody*> arm;
    for (int i = 0; i < kBoxes; ++i) {
        // Centres lie at x 0.5, 1.5 and 2.5, and an anchor of -0.5 puts the joints at x 0, 1 and
        // 2, where neighbouring boxes meet.
        arm.push_back(Box("Bone" + std::to_string(i), {i + 0.5f, 5, 0}));
        arm.back()->SetMass(kMass);
        ConfigurableJoint* joint = BallSocket(arm.back(), i > 0 ? arm[i - 1] : nullptr, {-0.5f, 0, 0});
        joint->SetAngularXDrive(drive);
        joint->SetAngularYZDrive(drive);
    }
    for (int step = 0; step < 3 * kStepsPerSecond; ++step) {
        // Held still, the arm would fall asleep before it settles.
        for (Rigidbody* box : arm) {
            box->WakeUp();
        }
        Step();
    }
    // Joint j carries the weight of the boxes beyond it at their distances from it.
    float load = 0.0f;
    // The sag of the joints adds up along the arm, so the last box's tilt follows from the summed
    // torques. The distances are 0.5 + 1.5 + 2.5, then 0.5 + 1.5, then 0.5, together 7. At a
    // gravity of 9.81 that is 7 * 10 * 9.81 = 686.7, over a spring of 50000 about 0.0137 radians,
    // or 0.79 degrees.
    for (int j = 0; j < kBoxes; ++j) {
        for (int i = j; i < kBoxes; ++i) {
            load += kMass * -Physics::Gravity().y * (i - j + 0.5f);
        }
    }
    const float expected = load / drive.positionSpring * 57.29578f;
    EXPECT_NEAR(Quaternion::Angle(arm.back()->Rotation(), Quaternion::identity), expected, 0.1f * expected);
}

TEST_F(Joints, BallSocketsKeepTheirAnchorsTogetherUnderGravity)
{
    Rigidbody* upper = Box("Upper", {0, 5, 0}, Quaternion::Euler(0, 0, 40));
    ConfigurableJoint* shoulder = BallSocket(upper, nullptr, {0, 0.5f, 0});
    // One unit down the upper box's own axis and equally tilted, so the lower box's top centre
    // meets the upper one's bottom centre and the elbow starts without a gap.
    Rigidbody* lower = Box("Lower", upper->GetTransform()->TransformPoint({0, -1, 0}), Quaternion::Euler(0, 0, 40));
    ConfigurableJoint* elbow = BallSocket(lower, upper, {0, 0.5f, 0});
    float widest = 0.0f;
    for (int step = 0; step < 2 * kStepsPerSecond; ++step) {
        if (step == 10) {
            // The centre of mass moves off the pivot; the joint's frames must stay put.
            upper->GetComponent<BoxCollider>()->SetCenter({0.3f, 0, 0});
        }
        Step();
        widest = std::max({widest, AnchorGap(*shoulder), AnchorGap(*elbow)});
    }
    EXPECT_LT(widest, 0.01f);
    // Without real swinging, the small gap above would prove little.
    EXPECT_FALSE(SameRotation(upper->Rotation(), Quaternion::Euler(0, 0, 40), 10.0)) << "it swings";
}

struct BreakCase {
    const char* name;
    Vector3 hit;
    Vector3 twist;
    float breakForce;
    float breakTorque;
    bool breaks;
};

class Breaking : public Joints, public testing::WithParamInterface<BreakCase> {};

TEST_P(Breaking, BreaksOnceWhenForceOrTorqueExceedsItsThreshold)
{
    const BreakCase& c = GetParam();
    Rigidbody* body = Box("Hook", {0, 5, 0});
    auto* log = body->GetGameObject()->AddComponent<BreakLog>();
    auto* joint = body->GetGameObject()->AddComponent<FixedJoint>();
    joint->SetBreakForce(c.breakForce);
    joint->SetBreakTorque(c.breakTorque);
    Step(5);
    // An impulse is taken up within one step, so the joint has to answer with roughly impulse /
    // 0.02. The five steps before let it settle under the body's weight first.
    body->AddForce(c.hit, ForceMode::Impulse);
    body->AddTorque(c.twist, ForceMode::Impulse);
    Step(10);
    Lifecycle::EndOfFrame();
    // Another second gives a freed body time to fall, and a joint that reported its break twice
    // time to show it.
    Step(kStepsPerSecond);
    if (c.breaks) {
        ASSERT_EQ(log->forces.size(), 1u);
        // With an infinite force threshold the joint broke by torque, and no force could exceed
        // the threshold.
        if (c.breakForce < Joint::kInfinity) {
            EXPECT_GT(log->forces[0], c.breakForce);
        }
        EXPECT_EQ(body->GetComponent<FixedJoint>(), nullptr);
        EXPECT_LT(body->Position().y, 4.0f) << "it falls";
    } else {
        EXPECT_TRUE(log->forces.empty());
        EXPECT_EQ(body->GetComponent<FixedJoint>(), joint);
        EXPECT_TRUE(Near(body->Position(), {0, 5, 0}, 0.02f));
    }
}

// Over one 0.02 second step, the hits of 5 and 0.2 need forces of about 250 and 10, and the twists
// of 2 and 0.05 need torques of about 100 and 2.5. The limit of 40 lies between them in both
// pairs.
INSTANTIATE_TEST_SUITE_P(Table, Breaking,
                         testing::Values(BreakCase{"HeavyHit", {0, 0, 5}, {}, 40, Joint::kInfinity, true},
                                         BreakCase{"LightHit", {0, 0, 0.2f}, {}, 40, Joint::kInfinity, false},
                                         BreakCase{"HeavyTwist", {}, {0, 2, 0}, Joint::kInfinity, 40, true},
                                         BreakCase{"LightTwist", {}, {0, 0.05f, 0}, Joint::kInfinity, 40, false}),
                         [](const testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

TEST_F(Joints, FixedJointConnectedAtRunTimeHoldsTwoBodiesTogether)
{
    Rigidbody* first = Box("First", {0, 5, 0});
    // Overlapping: the joined bodies must not push each other apart.
    Rigidbody* second = Box("Second", {0.5f, 5.2f, 0}, Quaternion::Euler(0, 0, 20));
    Step(3);
    second->GetGameObject()->AddComponent<FixedJoint>()->SetConnectedBody(first);
    // Taken after the free steps, in which the overlapping boxes may already have shifted; this is
    // the pose the joint has to keep.
    Pose joined = Relative(*first, *second);
    first->AddForce({3, 0, 0}, ForceMode::Impulse);
    first->AddTorque({0, 0, 1}, ForceMode::Impulse);
    Step(kStepsPerSecond);
    Pose held = Relative(*first, *second);
    EXPECT_TRUE(Near(held.position, joined.position, 0.02f));
    EXPECT_TRUE(SameRotation(held.rotation, joined.rotation, 1.0));
    EXPECT_LT(first->Position().y, 4.0f);
    EXPECT_GT(first->Position().x, 1.0f);
}

class Springs : public Joints, public testing::WithParamInterface<float> {};

TEST_P(Springs, KeepTheirBodiesBetweenTheMinimumAndMaximumDistance)
{
    const float start = GetParam();
    Rigidbody* body = Box("Body", {0, 5, 0});
    Rigidbody* other = Box("Other", {start, 5, 0});
    body->SetUseGravity(false);
    other->SetUseGravity(false);
    auto* spring = body->GetGameObject()->AddComponent<SpringJoint>();
    // Turned off so that the connected anchor stays at the other body's centre, which lets the
    // distance between the two centres stand for the spring's length.
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetConnectedAnchor(Vector3::zero);
    spring->SetConnectedBody(other);
    spring->SetSpring(50.0f);
    spring->SetDamper(20.0f);
    spring->SetMinDistance(1.0f);
    spring->SetMaxDistance(2.0f);
    Step(2 * kStepsPerSecond);
    // The first two seconds let the spring settle; after that the limits may be missed by the
    // joint's own tolerance plus 0.02.
    const float slack = spring->Tolerance() + 0.02f;
    for (int step = 0; step < kStepsPerSecond; ++step) {
        Step();
        float distance = Vector3::Distance(body->Position(), other->Position());
        ASSERT_GE(distance, 1.0f - slack);
        ASSERT_LE(distance, 2.0f + slack);
        if (start > 1.0f && start < 2.0f) {
            ASSERT_FLOAT_EQ(distance, start) << "nothing acts inside the range";
        }
    }
}

// One start below the range of 1 to 2, one inside it and one above it.
INSTANTIATE_TEST_SUITE_P(StartingDistances, Springs, testing::Values(0.5f, 1.5f, 3.0f));

TEST_F(Joints, JointOutlivesLayerAndKinematicChangesButNotItsConnectedBody)
{
    Rigidbody* hook = Box("Hook", {0, 5, 0});
    hook->SetIsKinematic(true);
    Rigidbody* hanging = Box("Hanging", {0, 4, 0});
    ConfigurableJoint* joint = BallSocket(hanging, hook, {0, 0.5f, 0});
    Step(5);
    // The layer and kinematic state change while the joint is in use. The sideways push afterwards
    // loads the joint, so a lost one would show as a wide anchor gap.
    hanging->GetGameObject()->SetLayer(3);
    hanging->SetIsKinematic(true);
    Step();
    hanging->SetIsKinematic(false);
    hanging->AddForce({2, 0, 0}, ForceMode::Impulse);
    Step(kStepsPerSecond);
    EXPECT_LT(AnchorGap(*joint), 0.01f);

    // Losing the connected body must free the hanging box, not leave it pinned to the world.
    DestroyImmediate(hook->GetGameObject());
    Step(kStepsPerSecond);
    EXPECT_LT(hanging->Position().y, 3.0f) << "nothing holds it";
}

TEST_F(Joints, TemplatesHoldJointSettingsByName)
{
    // Enum values are given by name, and infinity as a string because JSON has no number for it.
    auto bone = Template::Read(R"({"name": "Bone", "components": [
        {"type": "engine::ConfigurableJoint", "xMotion": "Locked", "angularYMotion": "Limited",
         "angularYLimit": {"limit": 30}, "angularXDrive": {"positionSpring": 800}, "rotationDriveMode": "Slerp",
         "breakForce": "Infinity", "breakTorque": 40, "autoConfigureConnectedAnchor": false},
        {"type": "engine::SpringJoint", "maxDistance": 2, "massScale": 0.5}]})",
                               "Bone.json", nullptr);
    const GameObject& root = bone->Root();
    auto* joint = root.GetComponent<ConfigurableJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->XMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(joint->AngularYMotion(), ConfigurableJointMotion::Limited);
    EXPECT_FLOAT_EQ(joint->AngularYLimit().limit, 30.0f);
    EXPECT_FLOAT_EQ(joint->AngularXDrive().positionSpring, 800.0f);
    EXPECT_EQ(joint->GetRotationDriveMode(), RotationDriveMode::Slerp);
    EXPECT_EQ(joint->BreakForce(), Joint::kInfinity);
    EXPECT_FLOAT_EQ(joint->BreakTorque(), 40.0f);
    EXPECT_FALSE(joint->AutoConfigureConnectedAnchor());
    auto* spring = root.GetComponent<SpringJoint>();
    ASSERT_NE(spring, nullptr);
    EXPECT_FLOAT_EQ(spring->MaxDistance(), 2.0f);
    EXPECT_FLOAT_EQ(spring->MassScale(), 0.5f);
    // The template does not set the spring, so this is the component's default.
    EXPECT_FLOAT_EQ(spring->Spring(), 10.0f);
}
