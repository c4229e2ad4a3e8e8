/*
 * Touches a generated enemy with a generated sword and compares the damage and side effects with a
 * table of cases. Each case sets the damage multiplier and the hit mode before the player is
 * initialized, places sword and shield by their anchors, and optionally puts the player in motion.
 * The contact is then given by a direct call to the attack method instead of a physics step. Hit
 * points are read before and after that call, while time scale, log and fighter state show the
 * heavy effects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/FieldList.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/behaviours/LineMover.h"
#include "game/fighters/AttackSettingsScriptableObject.h"
#include "game/fighters/CharacterHitMode.h"
#include "game/fighters/CharacterWeaponManager.h"
#include "game/fighters/DuelFixture.h"
#include "game/fighters/WeaponMelee.h"
#include "game/fighters/WeaponShield.h"
#include "game/utilities/LogCapture.h"
#include "game/voxel/DestructibleVoxelParts.h"

using engine::Vector3;
using fighter_test::TestCharacter;
using Game::CharacterSideType;
using State = Game::CharacterBase::CharacterState;

namespace {

constexpr const char* kChest = "Spine/Chest";

// Joint also changes the player's hit mode, while Shield aims at the blade collider of the enemy's
// shield.
enum class Target { Part, Joint, Shield };

// The touched part loses all it has.
constexpr double kWholePart = -1.0;

struct DuelContact {
    const char* name;
    Target target;
    bool moving;
    float damageMultiplier;
    // The loss over the enemy's chest parts.
    double loss;
    // Time slows and the camera shakes: the player's heavy blow.
    bool heavy;
    bool enemyDamaged;
    bool partKnockedOff;
};

// Lets the test framework name a failing case instead of dumping its bytes.
void PrintTo(const DuelContact& c, std::ostream* os) { *os << c.name; }

// The player's generated sword, held by the test at the enemy's chest, touches the enemy's
// chest part, its chest joint or the enemy's generated shield.
class CharacterBaseDuelContactTest : public fighter_test::DuelFixture,
                                     public ::testing::WithParamInterface<DuelContact> {
protected:
    void TearDown() override
    {
        // The time scale is global: a heavy blow leaves it at 0.2, which would slow the tests that
        // follow.
        engine::Time::SetTimeScale(1.0f);
        DuelFixture::TearDown();
    }

    // Makes a weapon from its template, fixes its anchor at the given place and adds it to the
    // owner's weapons.
    template <class W>
    static W* Hold(TestCharacter& owner, const std::string& path, const Vector3& anchorAt)
    {
        const auto prototype = engine::Resources::Load<engine::Template>(path);
        auto* weapon = engine::Instantiate(prototype->Root())->GetComponent<W>();
        engine::Rigidbody& anchor = *weapon->MoveAnchorRigidbody();
        // A kinematic body is not moved by gravity or contacts, so the weapon stays where the test
        // puts it.
        anchor.SetIsKinematic(true);
        anchor.SetPosition(anchorAt);
        owner.CharacterWeaponManager()->AddWeapon(weapon, nullptr, true);
        return weapon;
    }

    static engine::Collider* BladeOf(const Game::WeaponBase& weapon)
    {
        return weapon.MoveAnchor()->Find("Blade")->GetGameObject()->GetComponent<engine::Collider>();
    }

    // Camera shakes are counted by their log line, so the count depends on that exact text.
    int Shakes() const
    {
        return static_cast<int>(std::count(log_.messages.begin(), log_.messages.end(),
                                           LogCapture::Message{engine::LogType::Log, "[CameraController.ApplyShake]"}));
    }
    void ClearLog() { log_.messages.clear(); }

private:
    LogCapture log_;
};

TEST_P(CharacterBaseDuelContactTest, TouchGivesItsDamageAndHeavyEffects)
{
    const DuelContact& c = GetParam();
    auto settings = std::make_shared<Game::AttackSettingsScriptableObject>();
    Field<float>(*settings, "_damageValueMultiplier") = c.damageMultiplier;
    // The shared arguments must carry the settings before the fighters are added, as these are
    // built from them.
    characterArgs->AttackSettingsScriptableObject = settings;
    TestCharacter* player = AddFighter("Player", CharacterSideType::Player, {-2, 0, 0}, false);
    Field<std::string>(*player, "_voxelPartsTagName") = Game::DestructibleVoxelParts::DEFAULT_TAG_NAME;
    // The attacker's own mode decides whether a joint counts as a target, so the player is changed
    // and the enemy is not.
    if (c.target == Target::Joint) {
        Field<Game::CharacterHitMode>(*player, "_characterHitMode") = Game::CharacterHitMode::Body;
    }
    Initialize(*player, CharacterSideType::Player);
    player->SetIsPlayer(true);
    TestCharacter* enemy = AddFighter("Enemy", CharacterSideType::Enemy, {2, 0, 0});
    RunFrames(2);

    engine::Transform* chest = Bone(*enemy, kChest);
    const std::vector<Game::DestructibleVoxelParts*> parts =
        chest->GetGameObject()->GetComponentsInChildren<Game::DestructibleVoxelParts>(true);
    ASSERT_FALSE(parts.empty());
    // The part nearest the player, at the chest's height.
    Game::DestructibleVoxelParts* part = parts.front();
    // The player stands at x = -2 and the enemy at x = 2, so the part with the smallest x is the
    // one nearest the player.
    for (Game::DestructibleVoxelParts* candidate : parts) {
        if (candidate->GetTransform()->Position().x < part->GetTransform()->Position().x) {
            part = candidate;
        }
    }
    const Vector3 front = part->GetTransform()->Position() - Vector3(0.3f, 0, 0);
    auto* sword = Hold<Game::WeaponMelee>(*player, "Weapons/SwordPlayer", front);
    // The sword is 0.3 in front of the part and the shield 0.1 behind the sword, which puts the
    // shield between the two.
    auto* shield = Hold<Game::WeaponShield>(*enemy, "Weapons/ShieldEnemy", front + Vector3(0.1f, 0, 0));
    // Replaces any earlier path with one of two points, 5 apart along x, and starts it. No frame
    // runs afterwards, so the player counts as moving while the measured positions still hold.
    if (c.moving) {
        player->StopAndClearLineMovers();
        for (const Vector3& point : {player->SpinePosition(), player->SpinePosition() + Vector3(5, 0, 0)}) {
            player->AddPositionToSpineLineMover(point);
        }
        Field<engine::Ref<Game::LineMover>>(*player, "_spineLineMover")->StartMove(0);
    }
    // The sum covers the chest's parts because a joint hit may land on a part other than the one
    // chosen above.
    double before = 0.0;
    for (const Game::DestructibleVoxelParts* p : parts) {
        before += p->HitPoint();
    }
    const double partBefore = part->HitPoint();
    const double shieldBefore = shield->HitPoint();
    // Drops what the setup logged, so that shakes are counted from the touch alone.
    ClearLog();

    engine::Collider* other = c.target == Target::Part    ? part->Collider()
                              : c.target == Target::Joint ? chest->GetGameObject()->GetComponent<engine::Collider>()
                                                          : BladeOf(*shield);
    ASSERT_NE(nullptr, other);
    sword->TryAttack(sword, other, nullptr);

    double after = 0.0;
    for (const Game::DestructibleVoxelParts* p : parts) {
        after += p->HitPoint();
    }
    // The marker -1 stands for the chosen part's hit points before the touch. Since the sum is
    // compared, damage to a neighbouring chest part would also show here.
    EXPECT_DOUBLE_EQ(c.loss == kWholePart ? partBefore : c.loss, before - after);
    EXPECT_FLOAT_EQ(c.heavy ? 0.2f : 1.0f, engine::Time::TimeScale());
    EXPECT_EQ(c.heavy ? 1 : 0, Shakes());
    EXPECT_EQ(c.enemyDamaged, enemy->CurrentState() == State::Damaged);
    EXPECT_EQ(c.partKnockedOff, part->IsDestructed());
    EXPECT_DOUBLE_EQ(shieldBefore, shield->HitPoint()) << "the catalogue's shield does not break";
}

// A standing touch costs 10 and a moving one 20. With multiplier 10 the moving blow takes the
// whole part and knocks it off. On the shield a moving blow costs the enemy nothing but still
// slows time and shakes the camera.
INSTANTIATE_TEST_SUITE_P(
    Contacts, CharacterBaseDuelContactTest,
    ::testing::Values(DuelContact{"StandingSwordOnAPartDamagesLightly", Target::Part, false, 1, 10, false, false, false},
                      DuelContact{"MovingSwordOnAPartIsHeavy", Target::Part, true, 1, 20, true, true, false},
                      DuelContact{"HeavyBlowKnocksThePartOff", Target::Part, true, 10, kWholePart, true, true,
                                  true},
                      DuelContact{"MovingSwordOnAJointHitsItsBone", Target::Joint, true, 1, 20, true, true, false},
                      DuelContact{"MovingSwordOnAShieldIsBlocked", Target::Shield, true, 1, 0, true, false, false},
                      DuelContact{"StandingSwordOnAShieldDoesNothing", Target::Shield, false, 1, 0, false, false,
                                  false}),
    [](const ::testing::TestParamInfo<DuelContact>& info) { return std::string(info.param.name); });

} // namespace
