/*
 * Plays out gun fights and gimmick hits between generated fighters, from the first shot to the hit
 * points lost. AddArmedFighter fills a fighter's weapon slot before initializing it, ShotTimes
 * runs frames while noting when projectiles appear, and Loss sums the damage to the body.
 * AddStagedGimmick adds a stage, a gimmick and a stepped manager. The tests never pull a trigger:
 * the guns fire by their own timing while the fighters are stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GimmickFixture.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "game/fighters/Bullet.h"
#include "game/fighters/CharacterWeaponManager.h"
#include "game/fighters/DuelFixture.h"
#include "game/fighters/GimmickBomb.h"
#include "game/fighters/GimmickManager.h"
#include "game/fighters/GimmickTreasureBox.h"
#include "game/fighters/WeaponDataScriptableObject.h"
#include "game/fighters/WeaponMissile.h"
#include "game/fighters/WeaponPistol.h"
#include "game/fighters/WeaponSetting.h"
#include "game/flow/StageController.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/DestructibleVoxelRagdollArgs.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"
#include "tools/fighter/FighterWeapons.h"

using engine::Vector3;
using fighter_test::TestCharacter;
using Game::CharacterSideType;

namespace {

// Given to Bone, which puts the path to the hips in front of it.
constexpr const char* kRightHand = "Spine/Chest/Scapula.R/UpperArm.R/LowerArm.R/Hand.R";

// Generated fighters holding the catalogue's guns in their right hands, and gimmicks under a
// manager that is stepped after the fighters, as the level steps them.
class DuelGunsTest : public fighter_test::DuelFixture {
protected:
    // A fighter whose main weapon is the catalogue's weapon of that id, hung from its right
    // hand, that hurts parts carrying the generated body's tag.
    TestCharacter* AddArmedFighter(const std::string& name, CharacterSideType side, const Vector3& position,
                                   const std::string& weaponId)
    {
        // Initialization is held back so that the tag and the weapon slot written below are in
        // place when Initialize runs with the weapon's id.
        TestCharacter* fighter = AddFighter(name, side, position, false);
        Field<std::string>(*fighter, "_voxelPartsTagName") = Game::DestructibleVoxelParts::DEFAULT_TAG_NAME;
        engine::Transform* hand = Bone(*fighter, kRightHand);
        auto& slot = Field<Game::WeaponSetting>(*fighter->CharacterWeaponManager(), "_mainWeaponSetting");
        // The anchor and the joint are taken from the same hand bone, so the weapon is placed on
        // and tied to one body part.
        slot.SpawnAnchor = hand->Find("WeaponAnchor");
        slot.ConstraintJoint = hand->GetGameObject()->GetComponent<ActiveRagdoll::ActiveRagdollJoint>();
        Game::CharacterBase::CharacterBaseArgs args;
        args.CharacterSideType = side;
        args.CharacterArgs = characterArgs;
        args.DestructibleVoxelRagdollArgs = std::make_shared<Game::DestructibleVoxelRagdollArgs>();
        args.DestructibleVoxelRagdollArgs->ReinforcementRateMultiplier = 1.0;
        // The catalogue goes into these arguments only. The fixture's weaponCatalogue stays unset,
        // so an opponent made with AddFighter in the same test remains unarmed.
        args.WeaponDataScriptableObject =
            engine::Resources::Load<Game::WeaponDataScriptableObject>(fighters::kWeaponCatalogue);
        args.InitialMainWeaponId = weaponId;
        fighter->Initialize(args);
        return fighter;
    }

    // The hit points the fighter's parts have lost.
    static double Loss(const TestCharacter& fighter)
    {
        double loss = 0.0;
        // Passing true includes inactive children, so a part that has been switched off still
        // counts towards the loss.
        for (const Game::DestructibleVoxelParts* part :
             fighter.ControlDestructibleVoxelSkinnedMesh()->GetComponentsInChildren<Game::DestructibleVoxelParts>(true)) {
            loss += part->MaxHitPoint() - part->HitPoint();
        }
        return loss;
    }

    // Runs the frames, noting the physics time at which each new projectile of the gun appeared.
    std::vector<float> ShotTimes(const Game::WeaponGunBase& gun, float seconds)
    {
        std::vector<float> times;
        std::set<const Game::Bullet*> seen;
        // Adding 0.5 before the cast rounds to the nearest frame: 4.3 s gives 215 frames even if
        // the float quotient lands just under 215.
        for (int frame = 0; frame < static_cast<int>(seconds / kStep + 0.5f); ++frame) {
            // Advancing a single frame between looks gives the times a resolution of one 0.02 s
            // step. A projectile that came and went within one frame would not be noticed.
            RunFrames(1);
            for (const engine::Ref<Game::Bullet>& bullet : gun.Bullets()) {
                // insert reports true only when the pointer is new to the set, so a bullet that
                // stays in flight for many frames is recorded once, at its first sighting.
                if (seen.insert(bullet.Get()).second) {
                    times.push_back(engine::Time::PhysicsTime());
                }
            }
        }
        return times;
    }

    // A gimmick from its template at the position, under a stage that a stepped manager owns;
    // with a height, on a solid ledge of that height below it.
    template <class G>
    G* AddStagedGimmick(const char* path, const Vector3& position, float ledgeHeight = 0.0f)
    {
        auto* stage = engine::GameObject::Create("Stage")->AddComponent<Game::StageController>();
        if (ledgeHeight > 0.0f) {
            engine::GameObject* ledge = engine::GameObject::Create("Ledge", stage->GetTransform());
            ledge->SetLayer(engine::LayerNames::NameToLayer("Stage"));
            auto* box = ledge->AddComponent<engine::BoxCollider>();
            // A centre at half the height makes the ledge run from the floor to ledgeHeight: a 0.8
            // ledge is centred at 0.4 and its top is at 0.8.
            box->SetCenter({position.x, ledgeHeight * 0.5f, position.z});
            box->SetSize({1.6f, ledgeHeight, 1.6f});
        }
        engine::GameObject* object = engine::Instantiate(*engine::Resources::Load<engine::Template>(path));
        object->GetTransform()->SetParent(stage->GetTransform());
        object->GetTransform()->SetPosition(position);
        manager = engine::GameObject::Create("Gimmicks")->AddComponent<Game::GimmickManager>();
        engine::GameObject::Create("GimmickStepper")->AddComponent<gimmicks_test::ManagerStepper>()->manager = manager;
        // The manager is handed the stage here, so the gimmick has to be parented under it by this
        // point. The treasure box test asserts that the manager then knows exactly one gimmick.
        manager->Initialize(nullptr, stage, nullptr);
        manager->StartFight();
        // Null when the template's root has no component of type G, which the callers assert
        // against before using it.
        return object->GetComponent<G>();
    }

    Game::GimmickManager* manager = nullptr;
};

TEST_F(DuelGunsTest, APlayerArmedWithTheCataloguePistolShootsTheEnemyAndKnocksDamageOffItsParts)
{
    TestCharacter* player = AddArmedFighter("Player", CharacterSideType::Player, {-4, 0, 0}, "Pistol");
    TestCharacter* enemy = AddFighter("Enemy", CharacterSideType::Enemy, {4, 0, 0});
    auto* pistol = dynamic_cast<Game::WeaponPistol*>(player->CharacterWeaponManager()->MainWeaponBase());
    ASSERT_NE(nullptr, pistol);
    EXPECT_EQ("Pistol", player->CurrentMainWeaponId());
    int receipts = 0;
    enemy->OnReceivedDamage.Subscribe([&receipts](const Game::DamageData&, bool, bool) { ++receipts; });

    const std::vector<float> shots = ShotTimes(*pistol, 4.0f);
    // The extra second gives bullets still in flight time to land before the loss is measured.
    RunSeconds(1.0f);
    EXPECT_GE(shots.size(), 2u) << "a shot every 1 to 1.6 s";
    EXPECT_GT(receipts, 0);
    const double loss = Loss(*enemy);
    EXPECT_GT(loss, 0.0);
    // A loss of 30 leaves a remainder of 0, whereas 25 would leave 5 and fail, so the check
    // catches partial or scaled damage without fixing the number of hits.
    EXPECT_DOUBLE_EQ(0.0, std::fmod(loss, 10.0)) << "whole bullets of 10: " << loss;
    EXPECT_EQ(0.0, Loss(*player)) << "its own bullets pass through the shooter";
}

TEST_F(DuelGunsTest, TheCatalogueMissileLauncherFiresBurstsOfThreeMissilesTwoTenthsOfASecondApart)
{
    TestCharacter* player = AddArmedFighter("Player", CharacterSideType::Player, {-4, 0, 0}, "Missile");
    TestCharacter* enemy = AddFighter("Enemy", CharacterSideType::Enemy, {4, 0, 0});
    auto* launcher = dynamic_cast<Game::WeaponMissile*>(player->CharacterWeaponManager()->MainWeaponBase());
    ASSERT_NE(nullptr, launcher);

    // The burst starts between 2 and 3 s and spans 0.4 s, so it is over by about 3.4 s. The next
    // one could start no earlier than 2 + 0.4 + 2 = 4.4 s, just outside the 4.3 s window, so a
    // count of three holds for any wait in the range.
    const std::vector<float> shots = ShotTimes(*launcher, 4.3f);
    ASSERT_EQ(3u, shots.size()) << "one burst after a wait of 2 to 3 s, the next wait not over";
    EXPECT_GE(shots[0], 2.0f);
    // Shots are seen only at frame ends, so a gap of 0.2 s can read as 0.18 or 0.22. The further
    // 1e-4 absorbs float rounding.
    EXPECT_NEAR(0.2f, shots[1] - shots[0], kStep + 1e-4f);
    EXPECT_NEAR(0.2f, shots[2] - shots[1], kStep + 1e-4f);
    EXPECT_GT(Loss(*enemy), 0.0);
    EXPECT_EQ(0.0, Loss(*player));
}

TEST_F(DuelGunsTest, PistolShotsBreakATreasureBoxInTheirWayAndCreditTheShooter)
{
    TestCharacter* player = AddArmedFighter("Player", CharacterSideType::Player, {-4, 0, 0}, "Pistol");
    AddFighter("Enemy", CharacterSideType::Enemy, {4, 0, 0});
    const float spineHeight = player->SpinePosition().y;
    // The box stands across the line from the muzzle to the enemy's spine.
    const float ledge = spineHeight - 0.5f;
    // For a spine at height 1.3, the ledge is 0.8 high and the box is placed at y = 0.8 on top of
    // it, midway between the fighters at x = -4 and x = 4.
    auto* box = AddStagedGimmick<Game::GimmickTreasureBox>("Gimmicks/TreasureBox", {0, ledge, 0}, ledge);
    ASSERT_NE(nullptr, box);
    ASSERT_EQ(1u, manager->Gimmicks().size());

    bool brokenReported = false;
    // Stops at the break, or after about 400 frames, so a box that is never hit fails the checks
    // below and does not hang the test.
    for (int frame = 0; frame < static_cast<int>(8.0f / kStep) && !box->IsBroken(); ++frame) {
        RunFrames(1);
        // The result is latched because the manager's list speaks for the current step; a report
        // seen once must not be lost to a later empty list.
        brokenReported = brokenReported || !manager->CurrentBrokenGimmicks().empty();
    }
    EXPECT_TRUE(box->IsOpened()) << "30 hit points, 10 a bullet";
    EXPECT_TRUE(box->IsBroken());
    // The credit has to reach the fighter's own transform, not that of the bullet or the pistol
    // that touched the box.
    EXPECT_EQ(player->GetTransform(), box->LastAttackerTransform());
    EXPECT_TRUE(brokenReported) << "the manager reports the box in the step it breaks";
}

TEST_F(DuelGunsTest, ALitBombsBlastUnderTheManagerHurtsTheFighterBesideItAndSparesTheFarOne)
{
    TestCharacter* near = AddFighter("Near", CharacterSideType::Enemy, {4, 0, 0});
    // Ten units from the bomb at x = 4, far beyond its reach of 2, this fighter shows that
    // distance limits the damage.
    TestCharacter* far = AddFighter("Far", CharacterSideType::Player, {-6, 0, 0});
    // Its shell, of radius 0.5, on the floor in front of the near fighter, clear of its body;
    // its blast reaches 2 units.
    auto* bomb = AddStagedGimmick<Game::GimmickBomb>("Gimmicks/Bomb", {4, 0.5f, -1.3f});
    ASSERT_NE(nullptr, bomb);
    RunFrames(2);
    // This hit lights the fuse and does not set the bomb off at once, so the three seconds are
    // counted from here.
    bomb->ApplyDamage(10.0);
    RunSeconds(2.9f);
    EXPECT_FALSE(bomb->IsExploded()) << "a three-second fuse";
    EXPECT_EQ(0.0, Loss(*near));
    // Together with the 2.9 s already run this makes 3.1 s, so the two checks bracket the
    // three-second fuse with five frames to spare on either side.
    RunSeconds(0.2f);
    EXPECT_TRUE(bomb->IsExploded());
    EXPECT_GT(Loss(*near), 0.0);
    EXPECT_EQ(0.0, Loss(*far));
}

} // namespace
