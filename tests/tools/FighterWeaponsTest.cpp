/*
 * Loads the weapon catalogue and weapon templates through the resource system and checks them
 * against the game's own weapon classes. Two tests query the catalogue directly; the others go
 * through Spawn, which instantiates a template, initializes the weapon and hands it back for
 * attack and damage calls. The fixture also captures the log, so a test can demand that nothing
 * was reported on the way.
 */
#include "tools/fighter/FighterWeapons.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/app/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/Sound/SoundPlayer.h"
#include "game/fighters/WeaponArgs.h"
#include "game/fighters/WeaponDataScriptableObject.h"
#include "game/fighters/WeaponMelee.h"
#include "game/fighters/WeaponNaked.h"
#include "game/fighters/WeaponShield.h"

namespace {

using Game::CharacterSideType;
using Game::WeaponBase;

class GeneratedWeaponsTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        ASSERT_TRUE(engine::ProjectSettings::LoadAndApply());
    }

    // An initialized copy of the template, with every switch of the weapon arguments on.
    template <class W>
    static W* Spawn(const char* path)
    {
        const auto prototype = engine::Resources::Load<engine::Template>(path);
        // EXPECT is used because gtest's ASSERT macros need a function returning void. A missing
        // template or component is recorded as a failure and comes back as null, so a caller has
        // to check before using the weapon.
        EXPECT_TRUE(prototype) << path;
        W* weapon = prototype ? engine::Instantiate(prototype->Root())->GetComponent<W>() : nullptr;
        EXPECT_NE(nullptr, weapon) << path;
        if (weapon != nullptr) {
            Game::WeaponArgs args;
            args.AllowAttack = true;
            args.BreakableEnabled = true;
            args.TrailEnabled = true;
            args.StretchColliderEnabled = true;
            weapon->Initialize(args);
        }
        return weapon;
    }

    // gtest builds a new fixture for each test, so messages do not carry over from one test to the
    // next.
    engine::test::LogCapture log_;
};

TEST_F(GeneratedWeaponsTest, CatalogueGivesEachSideItsSwordAndShieldAndFallsBackToTheSword)
{
    const auto catalogue = engine::Resources::Load<Game::WeaponDataScriptableObject>(fighters::kWeaponCatalogue);
    ASSERT_TRUE(catalogue);
    for (const CharacterSideType side : {CharacterSideType::Player, CharacterSideType::Enemy}) {
        EXPECT_NE(nullptr, dynamic_cast<Game::WeaponMelee*>(catalogue->GetWeapon("Sword", side, false)));
        EXPECT_NE(nullptr, dynamic_cast<Game::WeaponShield*>(catalogue->GetWeapon("Shield", side, false)));
        // Compares pointers, so the fallback must be the very sword of the same side: with the
        // last argument true, asking for "Axe" gives what "Sword" gives.
        EXPECT_EQ(catalogue->GetWeapon("Sword", side, false), catalogue->GetWeapon("Axe", side, true));
    }
    EXPECT_NE(catalogue->GetWeapon("Sword", CharacterSideType::Player, false),
              catalogue->GetWeapon("Sword", CharacterSideType::Enemy, false));
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log_.warnings.empty()) << log_.warnings.front();
    EXPECT_TRUE(log_.errors.empty()) << log_.errors.front();
}

// The selection and unlock windows show a weapon by its picture.
TEST_F(GeneratedWeaponsTest, EveryCatalogueWeaponHasItsOwnPicture)
{
    const auto catalogue = engine::Resources::Load<Game::WeaponDataScriptableObject>(fighters::kWeaponCatalogue);
    ASSERT_TRUE(catalogue);
    // A set of pointers, so weapons sharing a picture collapse into one entry: three weapons with
    // two pictures would give 2 against 3.
    std::set<const engine::Sprite*> pictures;
    for (const Game::WeaponData& weapon : catalogue->WeaponsTable()) {
        EXPECT_NE(nullptr, weapon.DefaultThumbnail) << weapon.Id;
        pictures.insert(weapon.DefaultThumbnail.get());
    }
    EXPECT_EQ(catalogue->WeaponsTable().size(), pictures.size());
}

TEST_F(GeneratedWeaponsTest, ASwordReportsThroughItsMarkedBladeWithHitStopSoundAndItsDamages)
{
    auto* sword = Spawn<Game::WeaponMelee>("Weapons/SwordPlayer");
    ASSERT_NE(nullptr, sword);
    Game::AttackingData* data = nullptr;
    // Fatal on failure, because data is still null then and is dereferenced below.
    ASSERT_TRUE(sword->TryBuildAttackingData(data));
    EXPECT_DOUBLE_EQ(10.0, data->DefaultDamageValue);
    EXPECT_DOUBLE_EQ(20.0, data->AttackingDamageValue);
    EXPECT_TRUE(data->AllowHitStop);
    ASSERT_EQ(1u, data->OnHitEffectExecutorBehaviours.size());
    EXPECT_NE(nullptr, dynamic_cast<Game::SoundPlayer*>(data->OnHitEffectExecutorBehaviours.front().Get()));
    // The blade's object must lead back to this very instance, since a collision supplies an
    // object and not a weapon.
    WeaponBase* found = nullptr;
    EXPECT_TRUE(
        WeaponBase::TryGetComponentByCollisionObject(sword->MoveAnchor()->Find("Blade")->GetGameObject(), found));
    EXPECT_EQ(sword, found);
    // Spawn switched BreakableEnabled on, so it is not the arguments that keep this sword whole.
    // The 500 is five times the total that breaks the sword in the next test.
    EXPECT_FALSE(sword->ApplyDamage(500.0, {})) << "the plain sword does not break";

    // This weapon only has to load and initialize; the log check after it covers both weapons.
    EXPECT_NE(nullptr, Spawn<Game::WeaponNaked>("Weapons/Naked"));
    EXPECT_TRUE(log_.errors.empty()) << log_.errors.front();
}

TEST_F(GeneratedWeaponsTest, TheBreakableSwordCracksAndFallsApartIntoItsPieces)
{
    auto* sword = Spawn<Game::WeaponMelee>("Weapons/SwordBreakable");
    ASSERT_NE(nullptr, sword);
    engine::Transform* view = sword->MoveAnchor()->Find("View");
    auto* renderer = view->Find("Mesh")->GetGameObject()->GetComponent<engine::MeshRenderer>();
    // Damage adds up. The first 40 gives a crack rate of 0.4, so the full amount is 100, and the
    // next 60 reaches it exactly: the second call returns true.
    EXPECT_FALSE(sword->ApplyDamage(40.0, {}));
    EXPECT_FLOAT_EQ(0.4f, renderer->GetMaterial()->GetFloat("_CrackRate"));
    EXPECT_TRUE(sword->ApplyDamage(60.0, {}));
    EXPECT_TRUE(sword->IsBroken());
    // On breaking, the whole mesh is switched off rather than removed, so it can still be found by
    // name here.
    EXPECT_FALSE(view->Find("Mesh")->GetGameObject()->ActiveSelf());
    EXPECT_EQ(3, view->Find("Fractured")->ChildCount());
}

} // namespace
