/*
 * Checks how a fighter's weapon manager arms it, replaces and disposes weapons, scales their
 * damage and steps them each frame. A fighter is added, its slots are edited, and only then is it
 * initialized, because initialization is what reads the slots and creates the weapons. The
 * catalogue, character arguments and reinforcement data are fixture members that are read at that
 * moment, so a test changes them before arming the fighter it concerns. Template names carry the
 * row id and the side, which lets a spawned weapon be traced to its template. Guns write to a
 * shared journal, so the order of their steps can be compared as a list.
 */
#include "game/fighters/CharacterWeaponManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FighterRig.h"
#include "WeaponFixture.h"
#include "engine/core/Destroy.h"
#include "engine/core/TypeRegistry.h"
#include "game/fighters/WeaponData.h"
#include "game/fighters/WeaponGunBase.h"
#include "game/fighters/WeaponMelee.h"
#include "game/fighters/WeaponNaked.h"
#include "game/flow/SaveDataModel.h"
#include "game/progression/ReinforcementData.h"
#include "game/utilities/ServiceLocator.h"

using engine::GameObject;
using engine::Vector3;
using fighter_test::TestCharacter;
using Game::CharacterSideType;
using Game::CharacterWeaponManager;
using Game::WeaponBase;
using Game::WeaponData;
using Game::WeaponSetting;

namespace weapon_manager_test {

// Journals its steps and shoots with a recoil of one along x.
class JournalGun : public Game::WeaponGunBase {
public:
    void ManualUpdate(const Vector3& viewOffset) override
    {
        // The entry is written before the base update runs, so the journal shows the order in
        // which the guns were entered.
        scene_test::SceneTest::Journal().push_back(Name() + ".ManualUpdate");
        WeaponGunBase::ManualUpdate(viewOffset);
    }
    // A gun that wants to shoot at all times leaves the manager's own conditions as the sole
    // reason for a shot not happening.
    bool NeedsShoot() const override { return true; }
    Vector3 Shoot(Game::CharacterBase* /*owner*/, engine::Transform* target) override
    {
        // The target is dereferenced without a check, so calling Shoot without an opponent would
        // crash the test and not pass unnoticed.
        scene_test::SceneTest::Journal().push_back(Name() + ".Shoot " + target->GetGameObject()->Name());
        return {1, 0, 0};
    }
};

} // namespace weapon_manager_test

PENMARROW_REGISTER_COMPONENT(weapon_manager_test::JournalGun);

namespace {

using weapon_manager_test::JournalGun;

// Fighters armed from a catalogue of Sword and Axe, each row with a player and an enemy
// template of attacking damage 20; the main slot hangs from the hand.
class CharacterWeaponManagerTest : public fighter_test::FighterRigTest {
protected:
    void SetUp() override
    {
        FighterRigTest::SetUp();
        registry_ = GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
        registry_->Clear();
        weaponData = Catalogue({"Sword", "Axe"});
    }

    // The upgrade test registers the address of a local record. Clearing the registry here keeps
    // that pointer from outlasting the test, and it is done before the base class tears its own
    // things down.
    void TearDown() override
    {
        registry_->Clear();
        FighterRigTest::TearDown();
    }

    // Row "Sword" gets the templates "SwordPlayer" and "SwordEnemy", so the name of a spawned
    // weapon reveals both the row and the side that were chosen. The catalogue itself gets no
    // name, and the unarmed test expects the log to call it unnamed.
    static std::shared_ptr<Game::WeaponDataScriptableObject> Catalogue(const std::vector<std::string>& ids)
    {
        auto catalogue = std::make_shared<Game::WeaponDataScriptableObject>();
        std::vector<WeaponData> rows;
        for (const std::string& id : ids) {
            WeaponData& row = rows.emplace_back();
            row.Id = id;
            row.PlayerWeaponPrefab = weapons_test::MakeWeapon<Game::WeaponMelee>(id + "Player");
            row.EnemyWeaponPrefab = weapons_test::MakeWeapon<Game::WeaponMelee>(id + "Enemy");
        }
        engine::FieldList(*catalogue).Get<std::vector<WeaponData>>("_weaponsTable") = rows;
        return catalogue;
    }

    // A fighter whose main slot names `slotId`; `configure` edits its manager first.
    TestCharacter* Armed(CharacterSideType side, const std::string& slotId, const std::string& initialId = "",
                         const std::function<void(CharacterWeaponManager&)>& configure = {})
    {
        // The spacing follows the number of fighters already present, giving x = 0, 6, 12 and so
        // on, which keeps their bodies from overlapping.
        const Vector3 spine(static_cast<float>(fighters.size()) * 6.0f, 6, 0);
        TestCharacter* fighter = AddFighter("Fighter", side, spine, false);
        CharacterWeaponManager& manager = *fighter->CharacterWeaponManager();
        WeaponSetting& main = Field<WeaponSetting>(manager, "_mainWeaponSetting");
        main.WeaponId = slotId;
        // Bones and joints are looked up by name, and this runs straight after the fighter was
        // added, so that the anchor belongs to the new body.
        main.SpawnAnchor = Bone("Lower")->GetTransform();
        main.ConstraintJoint = Joint("Lower");
        // Changes to the slots have to come before InitializeWith, since the weapons are created
        // from the slots there.
        if (configure) {
            configure(manager);
        }
        InitializeWith(*fighter, side, initialId);
        return fighter;
    }

    // An empty initial id leaves the choice to the slot's own weapon id, while any other id takes
    // precedence over it. The shared catalogue pointer is copied into the arguments, so giving the
    // fixture another catalogue later affects only fighters initialized after that.
    void InitializeWith(TestCharacter& fighter, CharacterSideType side, const std::string& initialId) const
    {
        Game::CharacterBase::CharacterBaseArgs args;
        args.CharacterSideType = side;
        args.CharacterArgs = characterArgs;
        args.DestructibleVoxelRagdollArgs = std::make_shared<Game::DestructibleVoxelRagdollArgs>();
        args.DestructibleVoxelRagdollArgs->ReinforcementRateMultiplier = 1.0;
        args.WeaponDataScriptableObject = weaponData;
        args.ReinforcementDataScriptableObject = reinforcementData;
        args.InitialMainWeaponId = initialId;
        fighter.Initialize(args);
    }

    static double AttackingDamage(WeaponBase& weapon)
    {
        Game::AttackingData* data = nullptr;
        EXPECT_TRUE(weapon.TryBuildAttackingData(data));
        // A weapon that builds no attacking data yields -1, which can't be mistaken for the
        // template's 20 or a multiple of it.
        return data != nullptr ? data->AttackingDamageValue : -1.0;
    }

    static std::string TemplateName(const WeaponBase& weapon)
    {
        const std::string name = weapon.GetGameObject()->Name();
        // Cuts off the suffix that instancing adds: "AxeEnemy(Clone)" becomes "AxeEnemy". A name
        // without the suffix comes back whole, because substr up to npos takes everything.
        return name.substr(0, name.find("(Clone)"));
    }

    Utilities::ServiceLocator* registry_ = nullptr;
};

TEST_F(CharacterWeaponManagerTest, MainWeaponIsTheSidesTemplatePlacedInTheHandAndUnknownIdsBecomeSword)
{
    struct Case {
        CharacterSideType side;
        const char* initialId;
        const char* slotId;
        const char* id;
        const char* templateName;
    };
    // The first row has no initial id and falls back to the slot's Axe. In the second the initial
    // Axe overrides the slot's Sword. In the third the unknown Bow becomes Sword, not the slot's
    // Axe, so the fallback is a fixed id and not the slot.
    for (const Case& c : {Case{CharacterSideType::Player, "", "Axe", "Axe", "AxePlayer"},
                          Case{CharacterSideType::Enemy, "Axe", "Sword", "Axe", "AxeEnemy"},
                          Case{CharacterSideType::Enemy, "Bow", "Axe", "Sword", "SwordEnemy"}}) {
        TestCharacter* fighter = Armed(c.side, c.slotId, c.initialId);
        CharacterWeaponManager& manager = *fighter->CharacterWeaponManager();
        EXPECT_EQ(c.id, manager.CurrentMainWeaponId()) << c.templateName;
        ASSERT_EQ(1u, manager.WeaponBases().size()) << c.templateName;
        WeaponBase& weapon = *manager.WeaponBases().front();
        EXPECT_EQ(c.templateName, TemplateName(weapon));
        EXPECT_EQ(manager.MainWeaponSetting().SpawnAnchor.Get(), weapon.GetTransform()->Parent());
        EXPECT_EQ(Vector3::zero, weapon.GetTransform()->LocalPosition());
        EXPECT_EQ(fighter, weapon.OwnerCharacterBase()) << "initialized";
        // A non-empty event means that the manager has subscribed to the weapon's attacks.
        EXPECT_FALSE(weapon.OnAttacked.Empty()) << "heard";
        EXPECT_EQ(&weapon, manager.MainWeaponBase());
    }
}

TEST_F(CharacterWeaponManagerTest, ReplacingDisposesTheOldWeaponAndWithoutASwordLeavesTheFighterUnarmed)
{
    TestCharacter* fighter = Armed(CharacterSideType::Player, "Axe");
    CharacterWeaponManager& manager = *fighter->CharacterWeaponManager();
    // The reference is taken before the replacement, because afterwards the manager's list no
    // longer leads to the old weapon.
    engine::Ref<WeaponBase> axe = manager.WeaponBases().front();
    fighter->ReplaceMainWeapon("Sword");
    // Destruction takes effect at the end of a frame, so the old weapon can be checked for being
    // gone only after one has run.
    RunFrames(1);
    EXPECT_FALSE(axe.IsAlive());
    ASSERT_EQ(1u, manager.WeaponBases().size());
    EXPECT_EQ("SwordPlayer", TemplateName(*manager.WeaponBases().front()));

    // Bow isn't in this catalogue, and neither is the Sword it would fall back to, so both
    // attempts fail and the fighter stays without a weapon.
    weaponData = Catalogue({"Axe"});
    TestCharacter* unarmed = Armed(CharacterSideType::Enemy, "Bow");
    EXPECT_TRUE(unarmed->CharacterWeaponManager()->WeaponBases().empty());
    EXPECT_EQ("", unarmed->CurrentMainWeaponId());
    EXPECT_EQ(nullptr, unarmed->CharacterWeaponManager()->MainWeaponBase());
    const bool named = std::any_of(log.begin(), log.end(), [](const std::string& line) {
        // Finding the prefix at position 0 ties the message to its source, while the id and the
        // side may stand anywhere in the line.
        return line.find("[CharacterWeaponManager.ReplaceMainWeapon] (unnamed weapon catalogue)") == 0 &&
               line.find("\"Sword\"") != std::string::npos && line.find("side Enemy") != std::string::npos;
    });
    EXPECT_TRUE(named);
    // The frames show that an unarmed fighter still updates. With no weapon to provide it, the
    // move origin is the spine.
    RunFrames(2);
    EXPECT_EQ(unarmed->SpinePosition(), unarmed->MoveOriginPosition());
}

TEST_F(CharacterWeaponManagerTest, ExtraSlotsAddThePlacedWeaponThenAnInstanceAndBareHandsAttackOnlyWhenForced)
{
    for (const bool forced : {false, true}) {
        // Set before the fighter is armed, since the flag has to be in the arguments when its
        // weapons are created.
        characterArgs->NakedWeaponAttackForceEnabled = forced;
        auto* placedHands = weapons_test::MakeWeapon<Game::WeaponNaked>("Hands");
        auto* club = weapons_test::MakeWeapon<Game::WeaponMelee>("Club");
        TestCharacter* fighter = Armed(CharacterSideType::Enemy, "Sword", "", [&](CharacterWeaponManager& manager) {
            Field<WeaponSetting>(manager, "_mainWeaponSetting").AllowAttack = false;
            WeaponSetting extra;
            // One slot filled both ways yields two weapons: the placed one is used as it is, and
            // the prefab is instanced under the anchor. Together with the main weapon that makes
            // three.
            extra.WeaponPlaced = placedHands;
            extra.WeaponPrefab = club;
            extra.SpawnAnchor = Bone("Root")->GetTransform();
            extra.AllowAttack = true;
            Field<std::vector<WeaponSetting>>(manager, "_otherWeaponSettings") = {extra};
        });
        const auto& weapons = fighter->CharacterWeaponManager()->WeaponBases();
        ASSERT_EQ(3u, weapons.size());
        EXPECT_EQ("SwordEnemy", TemplateName(*weapons[0]));
        EXPECT_FALSE(weapons[0]->AllowAttack()) << "the main slot's switch";
        // Comparing pointers shows that the placed weapon was adopted and not cloned; the club
        // below is recognised by its template name instead.
        EXPECT_EQ(placedHands, weapons[1].Get());
        // The slot allows attacks in both passes, yet bare hands follow the force flag. The club
        // from the same slot isn't held back by it.
        EXPECT_EQ(forced, weapons[1]->AllowAttack());
        EXPECT_EQ("Club", TemplateName(*weapons[2]));
        EXPECT_EQ(Bone("Root")->GetTransform(), weapons[2]->GetTransform()->Parent());
        EXPECT_TRUE(weapons[2]->AllowAttack());
    }
}

TEST_F(CharacterWeaponManagerTest, PlayersWeaponsTakeTheRecordsPowerAndEveryMainWeaponTheFramesPowerWhenUpgradesAreOn)
{
    reinforcementData = std::make_shared<Game::ReinforcementDataScriptableObject>();
    reinforcementData->_reinforcementsData.resize(1);
    reinforcementData->_reinforcementsData[0].Id = Game::ReinforcementData::PowerId;
    // The multiplier only has to move the damage away from 20. The expected values come from
    // GetPowerMultiplier itself, so the test doesn't depend on the formula behind it.
    reinforcementData->_reinforcementsData[0].ReinforcementMultiplier = 1.5;
    Game::SaveDataModel record;
    record.PowerLevel = 2;
    // The registry is handed the record's address, so the record has to live as long as fighters
    // may look it up.
    registry_->Register<Game::SaveDataModel>(&record, true);
    const double atTwo = 20.0 * reinforcementData->GetPowerMultiplier(2);
    const double atThree = 20.0 * reinforcementData->GetPowerMultiplier(3);
    // If level 2 left the damage at 20, the checks on players and enemies below couldn't be told
    // apart.
    ASSERT_NE(atTwo, 20.0);

    for (const bool upgrades : {false, true}) {
        reinforcementData->_reinforcementFunctionEnabled = upgrades;
        auto* club = weapons_test::MakeWeapon<Game::WeaponMelee>("Club");
        const auto withClub = [&](CharacterWeaponManager& manager) {
            WeaponSetting extra;
            extra.WeaponPlaced = club;
            Field<std::vector<WeaponSetting>>(manager, "_otherWeaponSettings") = {extra};
        };
        TestCharacter* player = Armed(CharacterSideType::Player, "Sword", "", withClub);
        TestCharacter* enemy = Armed(CharacterSideType::Enemy, "Sword");
        WeaponBase& playerSword = *player->CharacterWeaponManager()->MainWeaponBase();
        WeaponBase& enemySword = *enemy->CharacterWeaponManager()->MainWeaponBase();
        // At creation a player's weapons, the main one and the extra one, take the record's level
        // 2 whether upgrades are on or not. The enemy's sword keeps the template's 20.
        EXPECT_DOUBLE_EQ(atTwo, AttackingDamage(playerSword)) << upgrades;
        EXPECT_DOUBLE_EQ(atTwo, AttackingDamage(*club)) << upgrades;
        EXPECT_DOUBLE_EQ(20.0, AttackingDamage(enemySword)) << upgrades;

        player->SetPowerLevel(3);
        enemy->SetPowerLevel(3);
        // The new level reaches the weapon during the frame update, not inside SetPowerLevel, so a
        // frame has to run before the damage is read.
        RunFrames(1);
        // With upgrades on, the main weapons of both sides move to level 3. With them off, each
        // keeps what it had at creation: level 2 for the player and 20 for the enemy.
        EXPECT_DOUBLE_EQ(upgrades ? atThree : atTwo, AttackingDamage(playerSword)) << upgrades;
        EXPECT_DOUBLE_EQ(atTwo, AttackingDamage(*club)) << "extra weapons keep theirs";
        EXPECT_DOUBLE_EQ(upgrades ? atThree : 20.0, AttackingDamage(enemySword)) << upgrades;
    }
}

TEST_F(CharacterWeaponManagerTest, WeaponsStepLastToFirstAndGunsRecoilOnlyAtANearestOpponent)
{
    TestCharacter* fighter = Armed(CharacterSideType::Player, "Sword");
    TestCharacter* opponent = Armed(CharacterSideType::Enemy, "Sword");
    CharacterWeaponManager& manager = *fighter->CharacterWeaponManager();
    // The list becomes Sword, Gun1, Gun2. Stepping from the back therefore puts Gun2 first in the
    // journal, and the sword writes no entry.
    for (const char* name : {"Gun1", "Gun2"}) {
        manager.AddWeapon(weapons_test::MakeWeapon<JournalGun>(name), nullptr, true);
    }
    Journal().clear();
    // The recoils add up: two guns with (1, 0, 0) each give (2, 0, 0). Each gun updates and shoots
    // before the next one gets its turn.
    EXPECT_EQ(Vector3(2, 0, 0), manager.ManualUpdate(0, opponent, Vector3::zero));
    const std::string target = opponent->SpineRigidbody()->GetGameObject()->Name();
    EXPECT_EQ((std::vector<std::string>{"Gun2.ManualUpdate", "Gun2.Shoot " + target, "Gun1.ManualUpdate",
                                        "Gun1.Shoot " + target}),
              Journal());

    Journal().clear();
    // Without an opponent the guns still update but don't shoot, although they ask to, so the
    // recoil stays zero.
    EXPECT_EQ(Vector3::zero, manager.ManualUpdate(0, nullptr, Vector3::zero));
    EXPECT_EQ((std::vector<std::string>{"Gun2.ManualUpdate", "Gun1.ManualUpdate"}), Journal());
}

TEST_F(CharacterWeaponManagerTest, DisposingAWeaponOrDestroyingTheManagerStopsListening)
{
    TestCharacter* fighter = Armed(CharacterSideType::Player, "Sword");
    CharacterWeaponManager* manager = fighter->CharacterWeaponManager();
    auto* club = weapons_test::MakeWeapon<Game::WeaponMelee>("Club");
    auto* hands = weapons_test::MakeWeapon<Game::WeaponNaked>("Hands");
    manager->AddWeapon(club, nullptr, true);
    manager->AddWeapon(hands, nullptr, true);
    // Taken while the manager still exists, because the sword is checked after the manager has
    // been destroyed.
    engine::Ref<WeaponBase> sword = manager->MainWeaponBase();

    manager->DisposeWeapon(club);
    // The club's object still exists until the frame ends, so its event has to be read before
    // RunFrames. The sword and the hands are the two weapons left.
    EXPECT_TRUE(club->OnAttacked.Empty());
    EXPECT_EQ(2u, manager->WeaponBases().size());
    // Disposing null has to be tolerated and leave the test running.
    manager->DisposeWeapon(nullptr);
    RunFrames(1);
    EXPECT_EQ(nullptr, GameObject::Find("Club"));

    // Immediate destruction runs the manager's cleanup within this call, so no frame is needed,
    // and the manager pointer mustn't be used afterwards. The weapons outlive it, which is why it
    // has to unsubscribe from them.
    engine::DestroyImmediate(manager);
    EXPECT_TRUE(sword->OnAttacked.Empty());
    EXPECT_TRUE(hands->OnAttacked.Empty());
}

} // namespace
