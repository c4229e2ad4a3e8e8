/*
 * Puts generated fighters in the way of two hazards, a fall-out trigger and a pistol bullet, and
 * checks what is reported. Each test lets the fighters run two frames, builds its hazard in the
 * scene and leaves the contact to the duel's physics steps. The outcome is read from the fighter's
 * death details or from the gun's attack event. The gun here belongs to no weapon manager, so a
 * small stepper advances it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GunFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/fighters/DeadBounds.h"
#include "game/fighters/DuelFixture.h"
#include "game/fighters/WeaponPistol.h"

using Game::CharacterSideType;
using fighter_test::TestCharacter;

namespace {

using DuelHazardsTest = fighter_test::DuelFixture;

// Steps a gun each physics step, after the duel's simulation, as its weapon manager would.
class GunStepper : public engine::Behaviour {
public:
    // Not owned. It has to be set before the next physics step, because FixedUpdate dereferences
    // it directly.
    Game::WeaponGunBase* gun = nullptr;

protected:
    void FixedUpdate() override { gun->ManualFixedUpdate(); }
};

TEST_F(DuelHazardsTest, AGeneratedFighterReachingTheFallOutBoundsDiesByFallingWithoutAKiller)
{
    TestCharacter* player = AddFighter("Player", CharacterSideType::Player, {-6, 0, 0});
    TestCharacter* faller = AddFighter("Faller", CharacterSideType::Enemy, {6, 0, 0});
    RunFrames(2);
    engine::GameObject* object = engine::GameObject::Create("Fall");
    // The object stays inactive while it is assembled, so its components start with the collider
    // already sized and marked as a trigger.
    object->SetActive(false);
    object->GetTransform()->SetPosition({6, 0.3f, 0});
    auto* box = object->AddComponent<engine::BoxCollider>();
    // Centred at (6, 0.3, 0), the trigger spans x from 4 to 8 and y from 0 to 0.6. It meets the
    // faller standing at x = 6 and stays far from the player at x = -6.
    box->SetSize({4, 0.6f, 4});
    box->SetIsTrigger(true);
    object->AddComponent<Game::CollisionEventHandlersBroadcast>();
    object->AddComponent<Game::DeadBounds>();
    object->SetActive(true);
    RunFrames(3);
    EXPECT_TRUE(faller->IsDead());
    EXPECT_EQ(faller->DeadCauser(), Game::DeadCauserType::FallingToDeath);
    EXPECT_EQ(faller->DeadCauserCharacter(), nullptr);
    EXPECT_FALSE(player->IsDead());
}

TEST_F(DuelHazardsTest, APistolBulletHitsTheOpponentsBodyAndIsReportedWithTheGunsMultiplier)
{
    TestCharacter* player = AddFighter("Player", CharacterSideType::Player, {-4, 0, 0});
    TestCharacter* enemy = AddFighter("Enemy", CharacterSideType::Enemy, {4, 0, 0});
    RunFrames(2);
    // The gun's prefab field refers to a component inside this template, so the local has to live
    // until the shooting is over.
    const std::unique_ptr<engine::Template> bullet = guns_test::BulletTemplate();
    const engine::Vector3 spine = player->SpinePosition();
    // The gun hangs 1.5 units from the player's spine towards the enemy and at the same height, so
    // the shot crosses the gap roughly level.
    auto* gun = weapons_test::MakeWeapon<Game::WeaponPistol>("Pistol", spine + engine::Vector3(1.5f, 0, 0));
    Field<engine::Ref<engine::Component>>(*gun, "_bulletPrefab") = bullet->Root().GetComponent<Game::Bullet>();
    Field<engine::Ref<engine::Transform>>(*gun, "_injectionPort") = gun->GetTransform()->GetChild(0);
    Game::WeaponArgs args = weapons_test::AllowedArgs();
    args.OwnerCharacterBase = player;
    // The expected 15 is a bullet's 10 multiplied by this 1.5, so a report of 10 would mean the
    // multiplier had been left out.
    args.DamageRateMultiplier = 1.5;
    gun->Initialize(args);
    std::vector<double> heard;
    gun->OnAttacked.Subscribe([&heard](Game::AttackingData& data, engine::Collider*, engine::Collider*) {
        heard.push_back(data.AttackingDamageValue);
    });
    engine::GameObject::Create("GunStepper")->AddComponent<GunStepper>()->gun = gun;
    gun->Shoot(player, enemy->SpineRigidbody()->GetTransform());
    RunSeconds(1.5f);
    // Parts entered within the step of the first contact report too.
    ASSERT_FALSE(heard.empty());
    EXPECT_LE(heard.size(), 3u);
    for (const double damage : heard) {
        EXPECT_EQ(damage, 15.0);
    }
    // The bullet has to be gone from the gun's list once it has hit, not just have stopped dealing
    // damage.
    EXPECT_TRUE(gun->Bullets().empty());
    EXPECT_FALSE(enemy->IsDead());
}

} // namespace
