/*
 * Tests how an arm's IK target turns a two-axis input into a point at arm's length, and how a
 * second transform, the goal, then follows that point. MakeArm builds the arm from JSON, and each
 * test drives the returned controller by hand: Move or PointToTarget places the chase source, and
 * ManualFixedUpdate advances the goal towards it. Expected positions are local to the Target
 * object, apart from the check that the controller itself sits on its origin anchor. The numbers
 * follow from the template's arm range of 5 and chase multiplier of 0.5.
 */
#include "game/fighters/IKTargetController.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

using engine::Transform;
using engine::Vector3;
using Game::IKTargetController;
using Game::IKTargetParameters;

namespace {

// An arm whose target sits away from the origin, so world and local positions differ; the
// source starts at (0, 1, 2) locally.
class IKTargetControllerTest : public scene_test::SceneTest {
protected:
    // `angles` is spliced in straight after the controller's last property, so a non-empty value
    // has to begin with a comma and hold further properties of that same component.
    IKTargetController& MakeArm(const char* angles = "")
    {
        // References are paths from the Arm root, hence "Target/Source" rather than "Source" even
        // though the controller sits on Target itself.
        const std::string json = std::string(R"({ "name": "Arm", "components": [], "children": [
            { "name": "Shoulder", "components": [{ "type": "engine::Transform", "localPosition": [3, 4, 0] }] },
            { "name": "Target", "components": [
                { "type": "engine::Transform", "localPosition": [10, 0, 0] },
                { "type": "Game::IKTargetController", "_ikGoal": "RightHand", "_armRange": 5,
                  "_chaseMultiplier": 0.5, "_originAnchor": { "ref": "Shoulder" },
                  "_chaseSource": { "ref": "Target/Source" }, "_chaseTarget": { "ref": "Target/Goal" })") +
                                 angles + R"( }],
              "children": [
                { "name": "Source", "components": [{ "type": "engine::Transform", "localPosition": [0, 1, 2] }] },
                { "name": "Goal", "components": [] } ] } ] })";
        template_ = engine::Template::Read(json, "Arm.json", nullptr);
        engine::GameObject* arm = engine::Instantiate(*template_);
        return *arm->GetTransform()->Find("Target")->GetGameObject()->GetComponent<IKTargetController>();
    }

    static Transform& Goal(const IKTargetController& controller) { return *controller.ChaseTarget(); }

    std::unique_ptr<engine::Template> template_;
};

// The resting direction is +x at the arm range. An x of 0.5 gives 45 degrees, so x and z are both
// 5 * 0.7071 = 3.5355. An x of 1 gives the full 90 degrees and ends on +z. A full y ends on the
// vertical axis whatever x says, and (3, -3) lands where (1, -1) would because each component is
// clamped first.
TEST_F(IKTargetControllerTest, AxisPicksTheTurnAboutUpFromXAndAboutRightFromYClamped)
{
    IKTargetController& controller = MakeArm();
    struct Case {
        Vector3 axis;
        Vector3 source;
    };
    for (const Case& c : {Case{{0, 0, 0}, {5, 0, 0}}, Case{{-1, 0, 0}, {0, 0, -5}}, Case{{1, 0, 0}, {0, 0, 5}},
                          Case{{1, 1, 0}, {0, 5, 0}}, Case{{3, -3, 0}, {0, -5, 0}},
                          Case{{0.5f, 0, 0}, {3.5355339f, 0, 3.5355339f}}}) {
        EXPECT_TRUE(Near(controller.CalcSourceLocalPosition(c.axis), c.source, 1e-4f)) << c.axis;
    }
}

TEST_F(IKTargetControllerTest, InitializeWithoutParametersRestoresTheTemplatesAnglesNotTheLastRecords)
{
    IKTargetController& controller = MakeArm(R"(, "_fromPitchAngle": 90, "_useYawRotation": false)");
    IKTargetParameters record;
    record.FromPitchAngle = 45;
    record.ToYawAngle = 10;
    controller.Initialize(&record);
    EXPECT_FLOAT_EQ(45, controller.AngleSettings().FromPitchAngle);
    // Neither value comes from the template, which says false: the record leaves UseYawRotation
    // untouched, so its own default of true wins.
    EXPECT_TRUE(controller.AngleSettings().UseYawRotation);

    controller.Initialize();
    const IKTargetParameters restored = controller.AngleSettings();
    EXPECT_FLOAT_EQ(90, restored.FromPitchAngle);
    EXPECT_FALSE(restored.UseYawRotation);
    // The JSON does not set _toYawAngle, so -90 is the component's default. The record's 10 must
    // not survive the second Initialize.
    EXPECT_FLOAT_EQ(-90, restored.ToYawAngle);
}

// With the axis switched off, the first update leaves the source at its authored (0, 1, 2), which
// lets the test see the goal start there. The next update moves the source to (0, 0, -5) and the
// goal half of the way: y is 1 - 0.5 * 1 = 0.5 and z is 2 - 0.5 * 7 = -1.5.
TEST_F(IKTargetControllerTest, GoalStartsAtTheSourcesLocalPositionAndChasesItByTheMultiplier)
{
    IKTargetController& controller = MakeArm();
    controller.SetAutoMoveAxisEnabled(false);
    controller.ManualFixedUpdate();
    EXPECT_TRUE(Near(controller.GetTransform()->Position(), {3, 4, 0}));
    EXPECT_TRUE(Near(Goal(controller).LocalPosition(), {0, 1, 2}));

    controller.SetAutoMoveAxisEnabled(true);
    controller.Move({-1, 0, 0});
    controller.ManualFixedUpdate();
    EXPECT_TRUE(Near(controller.ChaseSource()->LocalPosition(), {0, 0, -5}, 1e-4f));
    EXPECT_TRUE(Near(Goal(controller).LocalPosition(), {0, 0.5f, -1.5f}, 1e-4f));
}

TEST_F(IKTargetControllerTest, GoalHoldsWhenChasingIsOff)
{
    IKTargetController& controller = MakeArm(R"(, "_autoMoveChaseSourceEnabled": false)");
    // A position far from the source makes a single chase step show up in the last check.
    Goal(controller).SetLocalPosition({7, 7, 7});
    controller.Move({1, 1, 0});
    controller.ManualFixedUpdate();
    EXPECT_TRUE(Near(controller.ChaseSource()->LocalPosition(), {0, 5, 0}, 1e-4f));
    EXPECT_TRUE(Near(Goal(controller).LocalPosition(), {7, 7, 7}));
}

// The direction runs from the second argument to the first: (0, 10, 0) - (0, 2, 0) normalizes to
// (0, 1, 0), a full upward turn. The second pair differs by about a millionth in y. Normalizing
// that would aim straight down, so it has to count as a zero axis and give the resting (5, 0, 0).
TEST_F(IKTargetControllerTest, PointingAimsAlongTheNormalizedDirectionAndTreatsATinyOneAsZero)
{
    IKTargetController& controller = MakeArm();
    controller.PointToTarget({0, 10, 0}, {0, 2, 0});
    EXPECT_TRUE(Near(controller.ChaseSource()->LocalPosition(), {0, 5, 0}, 1e-4f));
    controller.PointToTarget({1, 1, 0}, {1, 1.000001f, 0});
    EXPECT_TRUE(Near(controller.ChaseSource()->LocalPosition(), {5, 0, 0}, 1e-4f));
}

} // namespace
