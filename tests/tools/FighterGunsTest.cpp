/*
 * Takes each listed gun from the weapon catalogue for both sides, fires a copy of it once and
 * inspects the bullet that comes out. The catalogue yields a prototype, Instantiate copies it,
 * Initialize readies the copy, and Shoot returns the recoil and leaves the bullet in the gun's
 * list. Private fields such as the muzzle and the sound executors are reached by name through
 * Field, and ClipsOf turns executor lists into comparable clip names.
 */
#include "tools/fighter/FighterGuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneTest.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/Sound/SoundPlayer.h"
#include "game/fighters/Bullet.h"
#include "game/fighters/WeaponArgs.h"
#include "game/fighters/WeaponDataScriptableObject.h"
#include "game/fighters/WeaponMissile.h"
#include "game/fighters/WeaponPistol.h"
#include "tools/fighter/FighterWeapons.h"

namespace {

using Game::CharacterSideType;

class GeneratedGunsTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        ASSERT_TRUE(engine::ProjectSettings::LoadAndApply());
    }

    // Gives a reference to the named field inside the object itself, so the temporary FieldList
    // may go away. T has to be the field's own type, including its Ref wrapper.
    template <class T, class R>
    static T& Field(R& object, std::string_view name)
    {
        return engine::FieldList(object).Get<T>(name);
    }

    // The clips of the sound players among the executors; each must have been made.
    static std::vector<std::string> ClipsOf(const std::vector<engine::Ref<Game::ExecutorBehaviour>>& executors)
    {
        std::vector<std::string> clips;
        for (const engine::Ref<Game::ExecutorBehaviour>& executor : executors) {
            // Executors of other kinds are passed over, so the expected lists speak for sounds
            // alone.
            if (auto* player = dynamic_cast<Game::SoundPlayer*>(executor.Get())) {
                const auto& names = Field<std::vector<std::string>>(*player, "_audioFileNames");
                clips.insert(clips.end(), names.begin(), names.end());
            }
        }
        // Matching names would not show that the sounds exist, so each clip is loaded too. EXPECT
        // is used because googletest's ASSERT cannot stand in a function that returns a value.
        for (const std::string& clip : clips) {
            EXPECT_TRUE(engine::Resources::Load<engine::AudioClip>("Sounds/" + clip)) << clip;
        }
        return clips;
    }

    // Built with the fixture, before SetUp runs, so messages from applying the project settings
    // count as well.
    engine::test::LogCapture log_;
};

// Each side's gun, fired at a target straight along +x, sends its projectile there, recoils
// back and sounds its shot (and the missile its blast).
TEST_F(GeneratedGunsTest, EachCatalogueGunShootsItsProjectileAtTheTargetWithItsSounds)
{
    // An empty clip list is an expectation too: the pistol's bullet must have no sound for
    // breaking. Clip lists are compared in order.
    struct Case {
        const char* id;
        bool (*isKind)(const Game::WeaponBase*);
        float damage;
        std::vector<std::string> shotClips;
        std::vector<std::string> brokenClips;
    };
    const Case cases[] = {
        {"Pistol", [](const Game::WeaponBase* w) { return dynamic_cast<const Game::WeaponPistol*>(w) != nullptr; },
         10.0f, {"sci-fi_weapon_rifle_laser_shot_02"}, {}},
        {"Missile", [](const Game::WeaponBase* w) { return dynamic_cast<const Game::WeaponMissile*>(w) != nullptr; },
         20.0f, {"sci-fi_weapon_blaster_laser_boom_zap_03"}, {"explosion_small_01"}},
    };
    const auto catalogue = engine::Resources::Load<Game::WeaponDataScriptableObject>(fighters::kWeaponCatalogue);
    ASSERT_TRUE(catalogue);
    // One target serves all four shots, two guns for two sides, and is moved before each.
    engine::Transform* target = engine::GameObject::Create("Target")->GetTransform();
    for (const Case& c : cases) {
        for (const CharacterSideType side : {CharacterSideType::Player, CharacterSideType::Enemy}) {
            Game::WeaponBase* prototype = catalogue->GetWeapon(c.id, side, false);
            // A null prototype fails here too, since dynamic_cast of a null pointer gives null.
            ASSERT_TRUE(c.isKind(prototype)) << c.id;
            auto* gun = dynamic_cast<Game::WeaponGunBase*>(engine::Instantiate(*prototype));
            gun->Initialize(Game::WeaponArgs());
            engine::Transform* muzzle = Field<engine::Ref<engine::Transform>>(*gun, "_injectionPort").Get();
            ASSERT_NE(nullptr, muzzle) << c.id;
            // Placing the target relative to the muzzle makes the line of fire exactly +x,
            // whatever pose the side's gun starts in. That lets the signs of recoil.x and the
            // bullet's Velocity().x stand for backwards and forwards.
            target->SetPosition(muzzle->Position() + engine::Vector3(5, 0, 0));

            const engine::Vector3 recoil = gun->Shoot(nullptr, target);
            EXPECT_LT(recoil.x, 0.0f) << c.id;
            // This has to be fatal, because front() on an empty list is undefined.
            ASSERT_EQ(1u, gun->Bullets().size()) << c.id;
            Game::Bullet& bullet = *gun->Bullets().front();
            EXPECT_GT(Field<engine::Ref<engine::Rigidbody>>(bullet, "_rigidbody")->Velocity().x, 0.0f) << c.id;
            EXPECT_EQ(c.damage, bullet.DamageValue()) << c.id;
            EXPECT_NE(nullptr, bullet.TrailParticleController()) << c.id;
            EXPECT_EQ(c.shotClips, ClipsOf(Field<std::vector<engine::Ref<Game::ExecutorBehaviour>>>(
                                       bullet, "_onShootExecutorBehaviourPrefabs")))
                << c.id;
            EXPECT_EQ(c.brokenClips, ClipsOf(Field<std::vector<engine::Ref<Game::ExecutorBehaviour>>>(
                                         bullet, "_onBrokenExecutorBehaviourPrefabs")))
                << c.id;
        }
        // The sides must not share one prototype, or the loop above would have tested the same gun
        // twice.
        EXPECT_NE(catalogue->GetWeapon(c.id, CharacterSideType::Player, false),
                  catalogue->GetWeapon(c.id, CharacterSideType::Enemy, false));
    }
    EXPECT_TRUE(log_.warnings.empty()) << log_.warnings.front();
    EXPECT_TRUE(log_.errors.empty()) << log_.errors.front();
}

} // namespace
