/*
 * Tests how fighters follow a drawn line with spine and weapon, comparing the directly placed
 * fighter with the PID-driven one. A test adds a fighter to the shared rig, draws the same line
 * for both movers, calls MoveOnLine, and then reads the step taken, the shoulder's target rotation
 * or the body's position. The blocking test also follows a sword stopped by a shield through its
 * knockback, its blocking window and its recovery. Fields without an accessor are reached by name
 * through FieldList, so those strings must match the registered field names.
 */
#include "game/fighters/CharacterPID.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/behaviours/LineMover.h"
#include "game/behaviours/PID/PIDController.h"
#include "game/fighters/AttackingData.h"
#include "game/fighters/Character.h"
#include "game/fighters/CharacterPIDSettings.h"
#include "game/fighters/FighterRig.h"
#include "game/fighters/WeaponMelee.h"
#include "game/fighters/WeaponShield.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"

using engine::Vector3;
using Game::CharacterBase;
using Game::CharacterSideType;
using fighter_test::FighterRigTest;

namespace {

// A line-following fighter that shows where its shoulder is turned to.
class ShoulderProbe : public Game::Character {
public:
    const engine::Quaternion& TargetShoulderRotation() const { return _targetShoulderRotation; }
};

// The settings object is created before a test adds its fighters, so a PID fighter finds it in the
// shared arguments when it is initialized. Each test gets a new one with default values.
class LineFollowingFighterTest : public FighterRigTest {
protected:
    void SetUp() override
    {
        FighterRigTest::SetUp();
        characterArgs->CharacterPIDSettings = std::make_shared<Game::CharacterPIDSettings>();
    }

    // A PID fighter on the rig: the spine joint is the chain's upper bone, the arm its lower.
    Game::CharacterPID* AddPIDFighter(const std::string& name, const Vector3& spine)
    {
        // The final false leaves initialization to the explicit call at the end, because the
        // controllers and joints have to be assigned before the fighter is initialized.
        auto* fighter = AddFighter<Game::CharacterPID>(name, CharacterSideType::Player, spine, false);
        engine::GameObject& object = *fighter->GetGameObject();
        engine::FieldList fields(*fighter);
        // Spine and arm each get a PIDController of their own, though both components sit on one
        // object.
        fields.Get<engine::Ref<PIDUtilities::PIDController>>("_spinePIDController") =
            object.AddComponent<PIDUtilities::PIDController>();
        fields.Get<engine::Ref<PIDUtilities::PIDController>>("_rightArmPIDController") =
            object.AddComponent<PIDUtilities::PIDController>();
        fields.Get<engine::Ref<ActiveRagdoll::ActiveRagdollJoint>>("_spineActiveRagdollJoint") = Joint("Upper");
        fields.Get<engine::Ref<ActiveRagdoll::ActiveRagdollJoint>>("_rightArmActiveRagdollJoint") = Joint("Lower");
        Initialize(*fighter, CharacterSideType::Player);
        return fighter;
    }

    // Both lines from `from` to `to`, ready to be followed.
    static void DrawLine(CharacterBase& fighter, Game::ICharacter& mover, const Vector3& from, const Vector3& to)
    {
        // Clearing first keeps points of an earlier line out of the new one, which matters when a
        // test draws several lines for one fighter. Movement starts once both movers hold their
        // two points. The fighter is passed twice because adding points goes through CharacterBase
        // and starting goes through ICharacter.
        fighter.StopAndClearLineMovers();
        for (const Vector3& p : {from, to}) {
            fighter.AddPositionToSpineLineMover(p);
            fighter.AddPositionToWeaponMover(p);
        }
        mover.StartMoveLineMovers();
    }

    static float SpineStep(CharacterBase& fighter)
    {
        return engine::FieldList(fighter).Get<engine::Ref<Game::LineMover>>("_spineLineMover")->CurrentDeltaMoveDistance();
    }
};

// The directly placed fighter supplies the undamped step, so the ratio of the two steps isolates
// the PID fighter's factor. With the line starting 1 unit ahead and a speed of 2, that factor is
// exp(-1) * (1 - exp(-2)) = 0.368 * 0.865, about 0.318. It shrinks as the body lags further and
// grows with its speed.
TEST_F(LineFollowingFighterTest, LaggingPIDBodyAdvancesItsLineByTheDistanceAndSpeedFactor)
{
    auto* reference = AddFighter<Game::Character>("Reference", CharacterSideType::Player, {-20, 2, 0});
    Game::CharacterPID* pid = AddPIDFighter("PID", {0, 2, 0});
    const Vector3 spine = pid->SpinePosition();
    const Vector3 referenceSpine = reference->SpinePosition();
    DrawLine(*reference, *reference, referenceSpine, referenceSpine + Vector3(6, 0, 0));
    // The line's first point one unit ahead of the body.
    DrawLine(*pid, *pid, spine + Vector3(1, 0, 0), spine + Vector3(6, 0, 0));

    const float speed = 2.0f;
    // Velocity is set directly and no frame runs before MoveOnLine, so the speed entering the
    // factor is exactly 2 and the gap exactly 1.
    pid->SpineRigidbody()->SetVelocity({speed, 0, 0});
    pid->MoveOnLine({});
    reference->MoveOnLine({});
    // Guards the division below: a reference that did not move would make the ratio meaningless.
    ASSERT_GT(SpineStep(*reference), 0.0f);
    EXPECT_NEAR(std::exp(-1.0f) * (1.0f - std::exp(-speed)), SpineStep(*pid) / SpineStep(*reference), 1e-3f);

    // Without an opponent the hand does not shake and the shoulder follows the move.
    EXPECT_EQ(Game::ShoulderRotationMode::OnlyMoving,
              engine::FieldList(*pid).Get<Game::ShoulderRotationMode>("_shoulderRotationMode"));
}

TEST_F(LineFollowingFighterTest, BlockedMovingSwordKnocksBackOnceAndHoldsOffHeavyHitsForHalfASecond)
{
    Game::CharacterPID* pid = AddPIDFighter("PID", {0, 2, 0});
    // Gives a weapon a separate anchor transform at a chosen point and returns it with its own
    // type, so one helper serves both sword and shield. The anchors put the sword at x = 1 and the
    // shield at x = 3, so a knockback away from the shield points towards negative x.
    auto anchored = [](const char* name, auto* weapon, const Vector3& at) {
        engine::GameObject* anchor = engine::GameObject::Create(name);
        anchor->GetTransform()->SetPosition(at);
        engine::FieldList(*weapon).template Get<engine::Ref<engine::Transform>>("_moveAnchor") =
            anchor->GetTransform();
        return weapon;
    };
    auto* sword = anchored("SwordAnchor", engine::GameObject::Create("Sword")->AddComponent<Game::WeaponMelee>(),
                           {1, 2, 0});
    auto* shield = anchored("ShieldAnchor", engine::GameObject::Create("Shield")->AddComponent<Game::WeaponShield>(),
                            {3, 2, 0});
    EXPECT_FALSE(pid->IsAttackBlocking());
    RunFrames(1);
    Game::AttackingData attack;
    attack.WeaponBase = sword;
    // Only a sword moving along its line is blocked.
    const Vector3 resting = pid->SpineRigidbody()->Velocity();
    pid->AttackToOtherWeapon(attack, shield);
    EXPECT_FALSE(pid->IsAttackBlocking());
    EXPECT_EQ(resting, pid->SpineRigidbody()->Velocity());

    const Vector3 spine = pid->SpinePosition();
    // Starting the line is what turns the next, otherwise identical, hit into a blocked one.
    DrawLine(*pid, *pid, spine, spine + Vector3(4, 0, 0));
    const Vector3 before = pid->SpineRigidbody()->Velocity();
    pid->AttackToOtherWeapon(attack, shield);
    EXPECT_TRUE(pid->IsAttackBlocking());
    const Vector3 knocked = pid->SpineRigidbody()->Velocity();
    // The margin of 1 asks for a clear push backwards rather than a rounding difference.
    EXPECT_LT(knocked.x, before.x - 1.0f);
    // A second block inside the window does not knock it back again.
    pid->AttackToOtherWeapon(attack, shield);
    EXPECT_EQ(knocked, pid->SpineRigidbody()->Velocity());
    // BeforeFixedUpdate is called before each of the two speed readings. Right after the block the
    // multiplier is close to 0, so the fighter barely advances along its line.
    pid->BeforeFixedUpdate();
    EXPECT_NEAR(0.0f, pid->MoveSpeedMultiplier(), 1e-4f);

    // 26 frames outlast the half-second window. The speed then has to be on its way back, above
    // 0.3, while ResetAttackingStates puts it at exactly 1 at once.
    RunFrames(26);
    EXPECT_FALSE(pid->IsAttackBlocking());
    pid->BeforeFixedUpdate();
    EXPECT_GT(pid->MoveSpeedMultiplier(), 0.3f);
    pid->ResetAttackingStates();
    EXPECT_EQ(1.0f, pid->MoveSpeedMultiplier());
}

TEST_F(LineFollowingFighterTest, ShoulderBaseAngleIs270FacingRightAnd90FacingLeft)
{
    auto* fighter = AddFighter<ShoulderProbe>("Probe", CharacterSideType::Player, {0, 2, 0});
    struct Case {
        float side;
        float angle;
        Vector3 axis;
    };
    // A turn of 270 degrees about -z is the same orientation as 90 degrees about +z, so the two
    // rows describe one orientation in two notations. The comparison is by angle between
    // rotations, not by quaternion components.
    for (const Case& c : {Case{1.0f, 270.0f, {0, 0, -1}}, Case{-1.0f, 90.0f, {0, 0, 1}}}) {
        // The side is set before the line is drawn and followed, so the shoulder target is
        // computed for the new facing.
        fighter->SetRootRotation(c.side);
        // A line straight down leaves the base angle alone.
        const Vector3 spine = fighter->SpinePosition();
        DrawLine(*fighter, *fighter, spine, spine + Vector3(0, -4, 0));
        fighter->MoveOnLine({});
        EXPECT_NEAR(0.0f, engine::Quaternion::Angle(engine::Quaternion::AngleAxis(c.angle, c.axis),
                                                    fighter->TargetShoulderRotation()),
                    0.1f)
            << c.side;
    }
}

TEST_F(LineFollowingFighterTest, DirectFighterPlacesItsSpineOnTheLine)
{
    auto* fighter = AddFighter<Game::Character>("Direct", CharacterSideType::Player, {0, 2, 0});
    const Vector3 spine = fighter->SpinePosition();
    DrawLine(*fighter, *fighter, spine, spine + Vector3(3, 0, 0));
    // Ten calls without a physics frame between them carry the line point ahead while the body has
    // not yet been simulated.
    for (int i = 0; i < 10; ++i) {
        fighter->MoveOnLine({});
    }
    const Vector3 point = fighter->CurrentMovedPosition();
    EXPECT_GT(point.x, spine.x);
    RunFrames(1);
    // One frame must bring the spine more than halfway to the line point. If the point is 1 unit
    // ahead, the spine has to pass 0.5.
    EXPECT_GT(fighter->SpinePosition().x, spine.x + 0.5f * (point.x - spine.x));
    fighter->AbortAttack();
    // Aborting also drops the pending line position, so nothing is left for the fighter to move
    // to.
    EXPECT_FALSE(fighter->HasMovePosition());
}

} // namespace
