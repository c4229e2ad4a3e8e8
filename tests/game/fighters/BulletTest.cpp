/*
 * Fires a pistol's bullet and hands it colliders directly, to see which contacts the gun reports
 * and which break the bullet. The fixture builds three fighters and keeps the parts needed later;
 * each case then gets a new gun and bullet. Contacts go straight to the bullet's trigger handler,
 * so no physics step has to bring the two together. Reports come back through the gun's attack
 * event and are collected as text.
 */
#include "game/fighters/Bullet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BodiedFighterRig.h"
#include "GunFixture.h"
#include "game/fighters/WeaponPistol.h"

using engine::Collider;
using Game::CharacterSideType;

namespace {

// A pistol held by the fighter "Shooter", aimed at "Target", with a second enemy dead.
class GunBulletTest : public fighter_test::BodiedFighterRigTest {
protected:
    void SetUp() override
    {
        BodiedFighterRigTest::SetUp();
        shooter_ = AddBodiedFighter("Shooter", CharacterSideType::Player, {-4, 6, 0});
        // Part searches the fighter built last, so this must be read before the next fighter is
        // added.
        shooterPart_ = Part("Upper1");
        dead_ = AddBodiedFighter("Dead", CharacterSideType::Enemy, {8, 6, 0});
        deadPart_ = Part("Upper1");
        // The target is built last so that Part finds its parts in the cases.
        target_ = AddBodiedFighter("Target", CharacterSideType::Enemy, {4, 6, 0});
        // The death comes after the parts are stored, so the dead fighter's collider can still be
        // reached.
        dead_->Kill(Game::DeadCauserType::ZeroHitPoint);
    }

    // A fresh bullet of a gun with damage multiplier 2, its reports heard.
    Game::Bullet* Shot(bool shootJoint)
    {
        Game::WeaponArgs args = weapons_test::AllowedArgs();
        args.OwnerCharacterBase = shooter_;
        args.DamageRateMultiplier = 2.0;
        args.GunShootJointEnabled = shootJoint;
        auto* gun = weapons_test::MakeWeapon<Game::WeaponPistol>("Pistol", {-3, 6, 0});
        Field<engine::Ref<engine::Component>>(*gun, "_bulletPrefab") = bullet_->Root().GetComponent<Game::Bullet>();
        gun->Initialize(args);
        // Subscribed before the shot, so no report is missed. The text is the collider's name,
        // then attacking over default damage: a default of 10 with multiplier 2 reads "20/10", as
        // the default stays unscaled.
        gun->OnAttacked.Subscribe([this](Game::AttackingData& data, Collider* other, Collider*) {
            heard_.push_back(other->Name() + " " + std::to_string(static_cast<int>(data.AttackingDamageValue)) + "/" +
                             std::to_string(static_cast<int>(data.DefaultDamageValue)));
        });
        gun->Shoot(shooter_, target_->SpineRigidbody()->GetTransform());
        return gun->Bullets().back().Get();
    }

    fighter_test::TestCharacter* shooter_ = nullptr;
    fighter_test::TestCharacter* target_ = nullptr;
    fighter_test::TestCharacter* dead_ = nullptr;
    Game::DestructibleVoxelParts* shooterPart_ = nullptr;
    Game::DestructibleVoxelParts* deadPart_ = nullptr;
    std::unique_ptr<engine::Template> bullet_ = guns_test::BulletTemplate();
    std::vector<std::string> heard_;
};

TEST_F(GunBulletTest, ABulletReportsOnlyALivingOpponentsPartWithTheMultiplierOnItsAttackingDamage)
{
    struct Case {
        std::string label;
        // A function rather than a pointer: the collider is looked up when the case runs, after
        // the fixture has built its fighters.
        std::function<Collider*()> other;
        bool shootJoint;
        std::string heard;
        bool breaks;
    };
    // A dead fighter's parts are solid debris by now: the bullet breaks on them unheard.
    const Case cases[] = {
        {"opponent's part", [this] { return Part("Upper1")->Collider(); }, false, "Upper1 20/10", true},
        {"own part", [this] { return shooterPart_->Collider(); }, false, "", false},
        {"dead fighter's part", [this] { return deadPart_->Collider(); }, false, "", true},
        {"joint without the flag", [this] { return Bone("Upper")->GetComponent<Collider>(); }, false, "", false},
        {"joint with the flag", [this] { return Bone("Upper")->GetComponent<Collider>(); }, true, "Upper", true},
    };
    for (const Case& c : cases) {
        // The list is shared by the cases, so an earlier report would otherwise count against this
        // one.
        heard_.clear();
        Game::Bullet* bullet = Shot(c.shootJoint);
        Collider* own = bullet->GetComponent<Collider>();
        bullet->OnTriggerEnterHandler(c.other(), own);
        EXPECT_EQ(bullet->NeedsStartDestroyTimer(), c.breaks) << c.label;
        if (c.heard.empty()) {
            EXPECT_TRUE(heard_.empty()) << c.label;
        } else {
            ASSERT_EQ(heard_.size(), 1u) << c.label;
            // Searching backwards from position 0 can match only at the start, so a case may give
            // just the name and leave the damage open.
            EXPECT_EQ(heard_[0].rfind(c.heard, 0), 0u) << c.label << ": " << heard_[0];
        }
    }
}

} // namespace
