#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "FighterRig.h"
#include "WeaponFixture.h"
#include "engine/core/SceneTest.h"
#include "engine/time/Time.h"
#include "game/behaviours/GlobalHitStopperObj.h"
#include "game/behaviours/Sound/SoundPlayerBase.h"
#include "game/fighters/CharacterWeaponManager.h"
#include "game/fighters/WeaponMelee.h"
#include "game/fighters/WeaponShield.h"
#include "game/flow/CameraController.h"
#include "game/hypercasual/SystemService.h"
#include "game/utilities/ServiceLocator.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace fighter_test {

// Counts weak pulses instead of reaching the device.
class CountingSystemService : public Vornik::HyperCasual::SystemService {
public:
    int weakVibrations = 0;
    void VibrateWeak() override { ++weakVibrations; }
};

// Journals "<object>.Execute" as a sound player.
class JournalSoundPlayer : public Game::SoundPlayerBase {
public:
    void Execute() override { scene_test::SceneTest::Journal().push_back(Name() + ".Execute"); }
};

// Remembers where it was hit.
class RecordingShield : public Game::WeaponShield {
public:
    std::vector<engine::Vector3> hitPositions;
    bool ApplyDamage(double damage, const engine::Vector3& hitPosition) override
    {
        hitPositions.push_back(hitPosition);
        return WeaponShield::ApplyDamage(damage, hitPosition);
    }
};

// Fighters of the rig whose voxel bodies sit two levels below them, as in a template, each
// holding a sword (default 10, attacking 20) whose hits run a flash and a sound effect. The
// level's hit stopper, fight camera and vibration are there; shakes are read from the log.
class HitRoadTest : public FighterRigTest {
protected:
    struct Fighter {
        TestCharacter* character = nullptr;
        // Root's three, then Upper's, then Lower's, each row along +x.
        std::vector<Game::DestructibleVoxelParts*> parts;
        ActiveRagdoll::ActiveRagdollJoint* upperJoint = nullptr;
        ActiveRagdoll::ActiveRagdollJoint* lowerJoint = nullptr;
        Game::WeaponMelee* sword = nullptr;
        engine::Collider* blade = nullptr;
        int receivedDamages = 0;
        bool lastNeedsAbort = false;

        Game::DestructibleVoxelParts* Part(int index) const { return parts[static_cast<std::size_t>(index)]; }
    };

    static constexpr float kBlowAwayForce = 2000.0f;

    Utilities::ServiceLocator* registry = nullptr;
    Game::GlobalHitStopperObj* hitStopper = nullptr;
    CountingSystemService* systemService = nullptr;

    void SetUp() override
    {
        FighterRigTest::SetUp();
        registry = engine::GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
        registry->Clear();
        hitStopper = engine::GameObject::Create("HitStopper")->AddComponent<Game::GlobalHitStopperObj>();
        registry->Register<Game::GlobalHitStopperObj>(hitStopper, true);
        systemService = engine::GameObject::Create("System")->AddComponent<CountingSystemService>();
        characterArgs->SystemService = systemService;
        characterArgs->_cameraController =
            engine::GameObject::Create("FightCamera")->AddComponent<Game::CameraController>();
    }

    void TearDown() override
    {
        registry->Clear();
        engine::Time::SetTimeScale(1.0f);
        FighterRigTest::TearDown();
    }

    // A fighter whose spine stands at `spine` with its sword's anchor at `swordAt`; `configure`
    // runs before it is initialized.
    Fighter& Add(const std::string& name, Game::CharacterSideType side, bool isPlayer, const engine::Vector3& spine,
                 const engine::Vector3& swordAt, const std::function<void(TestCharacter&)>& configure = {})
    {
        const std::size_t first = parts.size();
        TestCharacter* character = AddFighter(name, side, spine, false);
        Field<std::string>(*character, "_voxelPartsTagName") = Game::DestructibleVoxelParts::DEFAULT_TAG_NAME;
        Field<float>(*character, "_blownAwayForceToSpineWhenReceivedDamage") = kBlowAwayForce;
        Field<float>(*character, "_blownAwayForceToJointWhenReceivedDamage") = kBlowAwayForce;
        if (configure) {
            configure(*character);
        }
        Initialize(*character, side);
        character->SetIsPlayer(isPlayer);
        engine::GameObject* model = engine::GameObject::Create("Model", character->GetTransform());
        ragdoll->GetTransform()->SetParent(model->GetTransform());

        Fighter& fighter = roster_.emplace_back();
        fighter.character = character;
        fighter.parts.assign(parts.begin() + static_cast<std::ptrdiff_t>(first), parts.end());
        fighter.upperJoint = Joint("Upper");
        fighter.lowerJoint = Joint("Lower");
        fighter.sword = Arm<Game::WeaponMelee>(fighter, name + "Sword", swordAt, true);
        fighter.blade = BladeOf(*fighter.sword);
        character->OnReceivedDamage.Subscribe(
            [&fighter](const Game::DamageData&, bool needsAbortAttacking, bool /*isReceivingDamage*/) {
                ++fighter.receivedDamages;
                fighter.lastNeedsAbort = needsAbortAttacking;
            });
        return fighter;
    }

    // A weapon with a blade at its anchor, hung from the hand joint when given, its hits running a flash and then a sound effect,
    // added to the fighter's manager.
    template <class W>
    W* Arm(Fighter& fighter, const std::string& name, const engine::Vector3& anchorAt, bool allowAttack,
           ActiveRagdoll::ActiveRagdollJoint* handJoint = nullptr)
    {
        W* weapon = weapons_test::MakeWeapon<W>(name, anchorAt);
        engine::Transform* parent = weapon->GetTransform();
        engine::FieldList fields(*weapon);
        fields.Get<bool>("_allowHitStop") = true;
        fields.Get<bool>("_isBreakableSelf") = true;
        engine::Ref<Game::ExecutorBehaviour> flash =
            engine::GameObject::Create("Flash", parent)->AddComponent<weapons_test::JournalExecutor>();
        engine::Ref<Game::ExecutorBehaviour> sound =
            engine::GameObject::Create("Sound", parent)->AddComponent<JournalSoundPlayer>();
        fields.Get<std::vector<engine::Ref<Game::ExecutorBehaviour>>>("_onHitEffectExecutorBehavioursPlaced") = {
            flash, sound};
        Game::CollisionEventHandlersBroadcast* relay = weapons_test::AddBlade(weapon->MoveAnchor());
        fields.Get<std::vector<engine::Ref<Game::CollisionEventHandlersBroadcast>>>(
            "_collisionEventHandlersBroadcasts") = {relay};
        fighter.character->CharacterWeaponManager()->AddWeapon(weapon, handJoint, allowAttack);
        scene_test::SceneTest::Journal().clear();
        return weapon;
    }

    static engine::Collider* BladeOf(const Game::WeaponBase& weapon)
    {
        return weapon.MoveAnchor()->GetChild(0)->GetGameObject()->GetComponent<engine::Collider>();
    }

    // The fighter follows a line, as while attacking.
    static void StartMoving(const Fighter& fighter)
    {
        fighter.character->AddPositionToSpineLineMover(fighter.character->SpinePosition() + engine::Vector3(5, 0, 0));
        Field<engine::Ref<Game::LineMover>>(*fighter.character, "_spineLineMover")->StartMove(0);
    }

    // The weapon reports a contact of its blade with `other`.
    static void Touch(Game::WeaponMeleeBase& weapon, engine::Collider* other)
    {
        weapon.TryAttack(&weapon, other, nullptr);
    }

    int Shakes() const
    {
        return static_cast<int>(std::count(log.begin(), log.end(), std::string("[CameraController.ApplyShake]")));
    }

private:
    // Stable addresses: handlers hold on to their fighter.
    std::deque<Fighter> roster_;
};

} // namespace fighter_test
