/*
 * Tests what a weapon contact does to both fighters: damage, push, state, hit effects, time
 * slowdown, shake and vibration. An attacker and a victim stand a fixed distance apart; most tests
 * hand a collider to the weapon through Touch, and the last one moves a blade through stepped
 * physics. Whether the attacker is moving separates a light contact from a heavy one, and heavy
 * effects are held back for an interval after the last heavy hit. Fixture members such as the
 * journal and the shared arguments collect or supply state, so arguments are changed before
 * fighters are added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HitRoadFixture.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "game/fighters/GimmickBase.h"
#include "game/fighters/GimmickBounds.h"

using engine::Vector3;
using fighter_test::HitRoadTest;
using fighter_test::TestCharacter;
using Game::CharacterBase;
using Game::CharacterSideType;

PENMARROW_REGISTER_COMPONENT(fighter_test::JournalSoundPlayer);
PENMARROW_REGISTER_COMPONENT(fighter_test::RecordingShield);

namespace {

using State = CharacterBase::CharacterState;

// An attacker at the origin and a victim 6 to its right, each sword's anchor 2 in front of its
// fighter. The victim's row of spine parts runs x = 5, 6, 7.
class CharacterBaseHitTest : public HitRoadTest {
protected:
    // Index of the victim's spine part at x = 5, on the side facing the attacker. The next two
    // indices are the parts at x = 6 and 7.
    static constexpr int kNearSpinePart = 3;

    Fighter& AddAttacker(bool isPlayer = true, CharacterSideType side = CharacterSideType::Player)
    {
        return Add("Attacker", side, isPlayer, {0, 6, 0}, {2, 6, 0});
    }
    Fighter& AddVictim(bool isPlayer = false, CharacterSideType side = CharacterSideType::Enemy)
    {
        return Add("Victim", side, isPlayer, {6, 6, 0}, {4, 6, 0});
    }

    // Physics runs one step whatever the time scale; the spine's speed away from the attacker.
    static float SpeedAwayAfterAStep(const Fighter& victim)
    {
        // This advances the simulation, so asking whether a victim was pushed also moves the
        // bodies; the tests ask last.
        engine::PhysicsScene::Default().Simulate(kStep);
        return victim.character->SpineRigidbody()->Velocity().x;
    }

    // The joints' drives hold the body back; unpushed it does not move along x at all.
    static bool Pushed(const Fighter& victim) { return SpeedAwayAfterAStep(victim) > kPushedSpeed; }

    // A threshold above zero, so that small movements from the solver do not count as a push.
    static constexpr float kPushedSpeed = 1.0f;
};

// One row of the contact table: who strikes whom, whether the attacker moves, and what must
// follow. Damage, push and effects are separate columns because a light contact damages without
// pushing.
struct ContactCase {
    const char* name;
    bool attackerIsPlayer;
    bool victimIsPlayer;
    bool moving;
    float defaultDamage;
    // The part's loss; no loss means the victim hears nothing.
    double damage;
    // Blow-away and the victim's abort.
    bool attacking;
    bool heavy;
    // Time slows, the camera shakes and the phone vibrates.
    bool fullHitStop;
    std::vector<std::string> effects;
};

class CharacterBaseContactTest : public CharacterBaseHitTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(CharacterBaseContactTest, ContactGivesItsDamagePushesAndHeavyEffects)
{
    const ContactCase& c = GetParam();
    // The side follows the player flag, so a row with neither fighter a player sets two enemies
    // against each other.
    Fighter& attacker = AddAttacker(c.attackerIsPlayer, c.attackerIsPlayer ? CharacterSideType::Player
                                                                             : CharacterSideType::Enemy);
    Fighter& victim = AddVictim(c.victimIsPlayer, c.victimIsPlayer ? CharacterSideType::Player
                                                                   : CharacterSideType::Enemy);
    // Set on the sword itself, so one row can take the standing damage down to 0.
    Field<float>(*attacker.sword, "_defaultDamageValue") = c.defaultDamage;
    if (c.moving) {
        StartMoving(attacker);
    }
    Game::DestructibleVoxelParts* part = victim.Part(kNearSpinePart);
    const double before = part->HitPoint();

    Touch(*attacker.sword, part->Collider());

    EXPECT_DOUBLE_EQ(c.damage, before - part->HitPoint());
    EXPECT_EQ(c.damage > 0.0 ? 1 : 0, victim.receivedDamages);
    // The victim's handler receives the abort flag with the damage; a light hit reports damage but
    // leaves the flag false.
    EXPECT_EQ(c.attacking, victim.lastNeedsAbort);
    EXPECT_EQ(c.heavy, victim.character->CurrentState() == State::Damaged);
    EXPECT_EQ(c.heavy, victim.character->HasReceivedHeavyDamage());
    EXPECT_EQ(c.heavy ? 1 : 0, attacker.character->ContinuousAttackCount());
    EXPECT_FLOAT_EQ(c.fullHitStop ? 0.2f : 1.0f, engine::Time::TimeScale());
    EXPECT_EQ(c.fullHitStop ? 1 : 0, Shakes());
    EXPECT_EQ(c.fullHitStop ? 1 : 0, systemService->weakVibrations);
    // The whole list is compared, so a missing effect, an extra one or a changed order fails.
    EXPECT_EQ(c.effects, Journal());
    // Kept to the end because it runs a physics step.
    EXPECT_EQ(c.attacking, Pushed(victim));
}

const std::vector<std::string> kAllEffects = {"Sound.Execute", "Flash.Execute"};
const std::vector<std::string> kSoundOnly = {"Sound.Execute"};

// The default 10 is the standing damage, and a moving sword doubles it to 20. Sound accompanies
// each moving hit, while flash, slow time, shake and vibration need a player on one side.
INSTANTIATE_TEST_SUITE_P(
    Contacts, CharacterBaseContactTest,
    ::testing::Values(
        ContactCase{"StandingWithoutDefaultDamageDoesNothing", true, false, false, 0.0f, 0.0, false, false, false, {}},
        ContactCase{"StandingDamagesByTheDefault", true, false, false, 10.0f, 10.0, false, false, false, {}},
        ContactCase{"PlayerOnEnemyStopsTime", true, false, true, 10.0f, 20.0, true, true, true, kAllEffects},
        ContactCase{"EnemyOnPlayerStopsTime", false, true, true, 10.0f, 20.0, true, true, true, kAllEffects},
        ContactCase{"EnemyOnEnemyOnlySounds", false, false, true, 10.0f, 20.0, true, true, false, kSoundOnly}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

// The interval limits effects, state change and attack count, but not damage, push or abort. The
// test hits three times: at once, inside the interval and after it.
TEST_F(CharacterBaseHitTest, ASecondHeavyHitWithinTheIntervalStillDamagesPushesAndAborts)
{
    // A blow between two enemies leaves the time scale at 1, so the frames counted below are not
    // slowed.
    Fighter& attacker = AddAttacker(false, CharacterSideType::Enemy);
    Fighter& victim = AddVictim();
    StartMoving(attacker);
    Game::DestructibleVoxelParts* part = victim.Part(kNearSpinePart);
    Touch(*attacker.sword, part->Collider());
    ASSERT_EQ(kSoundOnly, Journal());

    RunFrames(9);
    // Back to idle, so that the state check after the second hit can tell whether that hit set
    // Damaged again.
    victim.character->ChangeIdleState();
    // The journal and the abort flag keep their values from the first hit, so both are reset
    // before the second.
    Journal().clear();
    victim.lastNeedsAbort = false;
    const double before = part->HitPoint();
    Touch(*attacker.sword, part->Collider());
    EXPECT_DOUBLE_EQ(20.0, before - part->HitPoint());
    EXPECT_TRUE(victim.lastNeedsAbort);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(State::Idle, victim.character->CurrentState());
    EXPECT_EQ(1, attacker.character->ContinuousAttackCount());
    EXPECT_TRUE(Pushed(victim));

    // Nine frames were still inside the interval; these two carry it past the end. The second hit
    // must not have restarted it, or this one would be silent as well.
    RunFrames(2);
    Touch(*attacker.sword, part->Collider());
    EXPECT_EQ(kSoundOnly, Journal()) << "the interval has passed";
    EXPECT_EQ(2, attacker.character->ContinuousAttackCount());

    StartMoving(victim);
    // The attacker's spine runs x = -1, 0, 1, so the part two further on is the one facing the
    // victim.
    Touch(*victim.sword, attacker.Part(kNearSpinePart + 2)->Collider());
    EXPECT_EQ(0, attacker.character->ContinuousAttackCount()) << "a heavy hit taken resets the count";
    EXPECT_EQ(1, victim.character->ContinuousAttackCount());
}

TEST_F(CharacterBaseHitTest, OwnPartsAreIgnoredAndForeignTaggedOnesFallThroughToGimmicks)
{
    Fighter& attacker = AddAttacker();
    Fighter& victim = AddVictim();
    StartMoving(attacker);
    // The part nearest the attacker's own sword, which the swing could plausibly touch.
    Game::DestructibleVoxelParts* own = attacker.Part(kNearSpinePart + 2);
    const double ownBefore = own->HitPoint();
    Touch(*attacker.sword, own->Collider());
    EXPECT_DOUBLE_EQ(ownBefore, own->HitPoint());
    EXPECT_EQ(0, attacker.receivedDamages);
    EXPECT_TRUE(Journal().empty());

    // A fighter whose tag name the parts do not carry sees them as neither its own nor a foe's.
    Field<std::string>(*attacker.character, "_voxelPartsTagName") = "OtherParts";
    // With the tag changed, the victim's part is no longer taken for a foe's, so the contact goes
    // on to the weapon and gimmick checks. The components are then added one at a time to show
    // which of them makes the object a gimmick.
    Game::DestructibleVoxelParts* foreign = victim.Part(kNearSpinePart);
    const double before = foreign->HitPoint();
    Touch(*attacker.sword, foreign->Collider());
    EXPECT_TRUE(Journal().empty()) << "neither a weapon nor a gimmick";
    foreign->GetGameObject()->AddComponent<Game::GimmickBase>();
    Touch(*attacker.sword, foreign->Collider());
    EXPECT_TRUE(Journal().empty()) << "a gimmick is known by its bounds marker";
    foreign->GetGameObject()->AddComponent<Game::GimmickBounds>();
    Touch(*attacker.sword, foreign->Collider());
    EXPECT_EQ(kAllEffects, Journal()) << "the gimmick's heavy hit";
    // The gimmick's hit plays the effects but leaves the part's hit points alone, although both
    // sit on the same object.
    EXPECT_DOUBLE_EQ(before, foreign->HitPoint());
    EXPECT_EQ(0, victim.receivedDamages);
}

TEST_F(CharacterBaseHitTest, AMovingSwordDamagesAShieldAtTheMidpointOnceAHeavyHitIsDue)
{
    Fighter& attacker = AddAttacker();
    Fighter& victim = AddVictim();
    auto* shield = Arm<fighter_test::RecordingShield>(victim, "Shield", {3, 6, 0}, true);
    // Without this the shield's hit points could not be expected to fall.
    shield->SetBreakableEnabled(true);
    engine::Collider* shieldBlade = BladeOf(*shield);

    Touch(*attacker.sword, shieldBlade);
    EXPECT_TRUE(shield->hitPositions.empty()) << "standing";

    StartMoving(attacker);
    // This comes before the shield is struck: a sword contact that counted as a heavy hit would
    // start the interval, and the next touch would then leave no trace.
    Touch(*attacker.sword, victim.blade);
    EXPECT_TRUE(Journal().empty()) << "a sword is no shield";

    Touch(*attacker.sword, shieldBlade);
    ASSERT_EQ(1u, shield->hitPositions.size());
    // Halfway between the anchors of the two weapons: the sword at x = 2 and the shield at x = 3
    // give 2.5.
    EXPECT_EQ(Vector3(2.5f, 6, 0), shield->hitPositions.front());
    EXPECT_DOUBLE_EQ(80.0, shield->HitPoint());
    EXPECT_EQ(kAllEffects, Journal());
    EXPECT_EQ(State::Idle, victim.character->CurrentState()) << "the fighter behind it is untouched";
    EXPECT_EQ(0, victim.receivedDamages);

    Touch(*attacker.sword, shieldBlade);
    EXPECT_EQ(1u, shield->hitPositions.size()) << "within the interval";
    // Here the shield is the striking weapon and meets its own blade, which must not count as a
    // hit on a shield.
    Touch(*shield, shieldBlade);
    EXPECT_EQ(1u, shield->hitPositions.size()) << "its own weapon";
}

TEST_F(CharacterBaseHitTest, AVictimKilledByTheHitIsStillPushedAndNotified)
{
    Fighter& attacker = AddAttacker();
    // The callback changes the ragdoll's settings while the victim is being set up. With the rate
    // at 1, losing this one part is enough to kill.
    Fighter& victim = Add("Victim", CharacterSideType::Enemy, false, {6, 6, 0}, {4, 6, 0}, [this](TestCharacter&) {
        Field<Game::DestructibleVoxelSkinnedMeshAttributes>(*voxelRagdoll, "_destructibleVoxelSkinnedMeshAttributes")
            .VoxelHitPointPartsRate = 1.0f;
    });
    Game::DestructibleVoxelParts* part = victim.Part(kNearSpinePart);
    // Leaves exactly 1 hit point, so the moving blow of 20 is sure to finish the part. The damage
    // goes to the part directly and is not among the hits counted below.
    part->ApplyDamage(part->HitPoint() - 1.0);
    StartMoving(attacker);

    Touch(*attacker.sword, part->Collider());
    EXPECT_TRUE(victim.character->IsDead());
    // The killer must be recorded by the same contact that reports the damage and pushes the body.
    EXPECT_EQ(attacker.character, victim.character->DeadCauserCharacter());
    EXPECT_EQ(1, victim.receivedDamages);
    EXPECT_TRUE(victim.lastNeedsAbort);
    EXPECT_TRUE(Pushed(victim));
}

TEST_F(CharacterBaseHitTest, InBodyModeAJointHitLandsOnItsBonesNearestLivingPartButNeverOnOwnJoints)
{
    const auto bodyMode = [this](TestCharacter& fighter) {
        Field<Game::CharacterHitMode>(fighter, "_characterHitMode") = Game::CharacterHitMode::Body;
    };
    Fighter& attacker = Add("Attacker", CharacterSideType::Player, true, {0, 6, 0}, {2, 6, 0}, bodyMode);
    Fighter& victim = AddVictim();
    // In body mode a joint's box is a target, so the attacker's own joints need the same exclusion
    // as its own parts.
    auto* ownJointBox = attacker.upperJoint->GetGameObject()->GetComponent<engine::Collider>();
    Touch(*attacker.sword, ownJointBox);
    EXPECT_EQ(0, attacker.receivedDamages);

    auto* jointBox = victim.upperJoint->GetGameObject()->GetComponent<engine::Collider>();
    Touch(*attacker.sword, jointBox);
    // The joint has no hit points to lose here, so each of the nine parts is checked: the near one
    // loses the standing 10 and the others nothing.
    for (int index = 0; index < 9; ++index) {
        const Game::DestructibleVoxelParts* part = victim.Part(index);
        EXPECT_DOUBLE_EQ(index == kNearSpinePart ? 10.0 : 0.0, part->MaxHitPoint() - part->HitPoint()) << index;
    }
    EXPECT_EQ(1, victim.receivedDamages);
}

TEST_F(CharacterBaseHitTest, WithAttackSwitchedOffAHitIsIgnoredAndWithoutServicesOnlyItsEffectsRun)
{
    // The services are removed before the fighters are added, so that these are set up without
    // them.
    registry->Clear();
    characterArgs->SystemService = nullptr;
    characterArgs->_cameraController = nullptr;
    Fighter& attacker = AddAttacker();
    Fighter& victim = AddVictim();
    StartMoving(attacker);
    Game::DestructibleVoxelParts* part = victim.Part(kNearSpinePart);
    // The refused touch must not start the interval either: the next touch follows with no frame
    // between and still has its full effects.
    attacker.character->SetAttackEnabled(false);
    Touch(*attacker.sword, part->Collider());
    EXPECT_EQ(0, victim.receivedDamages);
    EXPECT_TRUE(Journal().empty());

    attacker.character->SetAttackEnabled(true);
    Touch(*attacker.sword, part->Collider());
    EXPECT_EQ(1, victim.receivedDamages);
    EXPECT_EQ(State::Damaged, victim.character->CurrentState());
    EXPECT_EQ(kAllEffects, Journal());
    // Time, shake and vibration depend on the services and stay as they were, while sound and
    // flash still ran.
    EXPECT_FLOAT_EQ(1.0f, engine::Time::TimeScale());
    EXPECT_EQ(0, Shakes());
    EXPECT_EQ(0, systemService->weakVibrations);
}

TEST_F(CharacterBaseHitTest, ABladeSweptThroughAnArmDamagesItOncePerEntryUntilItsHandJointBreaks)
{
    const auto bodyMode = [this](TestCharacter& fighter) {
        Field<Game::CharacterHitMode>(fighter, "_characterHitMode") = Game::CharacterHitMode::Body;
    };
    Fighter& attacker = Add("Attacker", CharacterSideType::Player, true, {0, 6, 0}, {2, 6, 0}, bodyMode);
    Fighter& victim = AddVictim();
    // Held by the lower joint, which ties the weapon's right to hit to that joint; it is broken at
    // the end.
    auto* held = Arm<Game::WeaponMelee>(attacker, "Held", {3, 6, 0}, true, attacker.lowerJoint);
    // Its owner is the same and it takes the same path, so the difference in outcome comes from
    // the last argument.
    auto* forbidden = Arm<Game::WeaponMelee>(attacker, "Forbidden", {3, 6, 0}, false);
    // Into the victim's spine bone and back, twice, at the height the hanging bone has sunk to.
    const auto sweepTwice = [&victim](Game::WeaponBase& weapon) {
        engine::Rigidbody& anchor = *weapon.MoveAnchorRigidbody();
        float x = 3.0f;
        for (int sweep = 0; sweep < 2; ++sweep) {
            // Eleven steps of 0.25 carry the anchor from x = 3 to 5.75, and eleven more bring it
            // back to 3. One sweep is thus one entry, and two sweeps make two. Quarter steps are
            // exact in binary, so x does not drift.
            for (const float dx : {0.25f, -0.25f}) {
                for (int i = 0; i < 11; ++i) {
                    x += dx;
                    // The height is read again before each step because the bone goes on moving; a
                    // fixed height could miss it.
                    anchor.MovePosition({x, victim.upperJoint->Rigidbody()->Position().y, 0});
                    engine::PhysicsScene::Default().Simulate(kStep);
                }
            }
        }
    };
    const auto spineLoss = [&victim] {
        double loss = 0.0;
        // Sums the three spine parts, since the nearest one at the moment of entry need not be the
        // same each time.
        for (int index = kNearSpinePart; index < kNearSpinePart + 3; ++index) {
            loss += victim.Part(index)->MaxHitPoint() - victim.Part(index)->HitPoint();
        }
        return loss;
    };

    // The forbidden weapon goes first, while the parts are still whole, so that the expected loss
    // is plainly zero.
    sweepTwice(*forbidden);
    EXPECT_DOUBLE_EQ(0.0, spineLoss()) << "a weapon not allowed to attack";
    sweepTwice(*held);
    EXPECT_DOUBLE_EQ(20.0, spineLoss()) << "two entries at the standing damage";
    EXPECT_EQ(2, victim.receivedDamages);

    // Raises the joint's event by hand, so the break does not depend on forces in the simulation.
    attacker.lowerJoint->OnBroken.Raise(attacker.lowerJoint);
    sweepTwice(*held);
    // The loss is a running total: still 20 means that the two further sweeps added nothing.
    EXPECT_DOUBLE_EQ(20.0, spineLoss()) << "the broken hand holds it no more";
}

} // namespace
