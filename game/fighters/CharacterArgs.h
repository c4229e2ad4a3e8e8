/*
 * Carries the settings that CharacterBase::Initialize passes on to the ragdoll, the weapon
 * manager, the line movers and the hand targets. Settings records sit in shared pointers and level
 * objects in engine references, so declaring their types is enough here. Several records may be
 * null, which turns the matching feature off.
 */
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace Vornik::HyperCasual {
class SystemService;
}

namespace Game {

class AttackSettingsScriptableObject;
class CameraController;
class CharacterHitStopData;
class CharacterIKMoveAttribute;
class CharacterMoveSoundController;
class CharacterNockBackData;
class CharacterPIDSettings;
class FacialExpressionBehaviour;
class IKTargetParameters;
class LineMoverArgs;
class SoundController;

// The level-wide options of a fighter, built once per level. The records it carries are
// shared, so a shallow copy per participant shares them too.
class CharacterArgs {
public:
    // The type is written with its namespace because the member takes the same name inside the
    // class.
    std::shared_ptr<Game::CharacterPIDSettings> CharacterPIDSettings;
    engine::Ref<Vornik::HyperCasual::SystemService> SystemService;
    engine::Ref<Game::SoundController> SoundController;
    // Read through CameraController(), which warns when it is unset.
    engine::Ref<Game::CameraController> _cameraController;
    // Initialize picks the player or the enemy pair by the fighter's side.
    bool PlayerWeaponStretchBoundsEnabled = false;
    bool PlayerWeaponExtendBoundsEnabled = false;
    bool EnemyWeaponStretchBoundsEnabled = false;
    bool EnemyWeaponExtendBoundsEnabled = false;
    bool NakedWeaponAttackForceEnabled = false;
    bool RightHandIKShakeEnabled = false;
    std::shared_ptr<Game::IKTargetParameters> RightHandIKTargetParameters;
    std::shared_ptr<Game::CharacterIKMoveAttribute> RightHandIKMoveAttribute;
    bool ResolveOverlapBetweenCharactersEnabled = false;
    // Bounds for a fighter that overlap resolving places directly; one that is pushed by force is
    // not clamped.
    engine::Vector3 ResolveOverlapClampAreaMin;
    engine::Vector3 ResolveOverlapClampAreaMax;
    bool WeaponGunShootJointEnabled = false;
    bool WeaponGunShootNoticeEnabled = false;
    bool FixWeaponMoveAnchorCondition = false;
    bool AlwaysLookOtherSideCharacterEnabled = false;
    bool WeaponPointToTargetEnabled = false;
    // At 0 the fighter's size leaves its reinforcement rate unchanged.
    float CharacterSizeMultiplierWithReinforcementRate = 0.0f;
    bool WeaponBreakableEnabled = false;
    bool WeaponTrailEnabled = false;
    std::shared_ptr<Game::CharacterHitStopData> CharacterHitStopData;
    std::shared_ptr<Game::CharacterNockBackData> CharacterNockBackData;
    std::shared_ptr<Game::FacialExpressionBehaviour> FacialExpressionBehaviour;
    bool HeadFlyToCameraWhenBrokenEnabled = false;
    std::shared_ptr<Game::LineMoverArgs> LineMoverArgs;
    bool CharacterMoveSoundEnabled = false;
    // A template: the fighter instantiates it.
    std::shared_ptr<Game::CharacterMoveSoundController> CharacterMoveSoundControllerPrefab;
    // When null, damage is multiplied by 1 and an error is logged.
    std::shared_ptr<Game::AttackSettingsScriptableObject> AttackSettingsScriptableObject;

    // Warns "[CharacterArgs.CameraController] camera controller should be set" when unset.
    Game::CameraController* CameraController() const;

    static CharacterArgs ShallowClone(const CharacterArgs& args) { return args; }
};

} // namespace Game
