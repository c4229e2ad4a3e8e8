#include "game/fighters/CharacterWeaponManager.h"

#include "engine/core/TypeRegistry.h"
#include "game/fighters/CharacterBase.h"

namespace Game {

void CharacterWeaponManager::Initialize(CharacterBase* ownerCharacterBase,
                                        std::shared_ptr<WeaponDataScriptableObject> /*weaponData*/,
                                        std::shared_ptr<ReinforcementDataScriptableObject> /*reinforcementData*/,
                                        bool /*nakedWeaponAttackForceEnabled*/, bool /*weaponBreakableEnabled*/,
                                        bool /*weaponTrailEnabled*/, bool /*extendBoundsEnabled*/,
                                        bool /*stretchBoundsEnabled*/, bool /*gunShootJointEnabled*/,
                                        bool /*gunShootNoticeEnabled*/, bool /*fixWeaponMoveAnchorCondition*/,
                                        const std::string& /*initialMainWeaponId*/)
{
    _ownerCharacterBase = ownerCharacterBase;
}

void CharacterWeaponManager::ReplaceMainWeapon(const std::string& /*weaponId*/, CharacterSideType /*sideType*/) {}

engine::Vector3 CharacterWeaponManager::ManualUpdate(std::int32_t /*powerLevel*/, CharacterBase* /*nearestCharacter*/,
                                                     const engine::Vector3& /*bodyShakeViewOffset*/)
{
    return engine::Vector3();
}

void CharacterWeaponManager::ManualFixedUpdate() {}

void CharacterWeaponManager::AbortAttack() {}

void CharacterWeaponManager::OnDeadCharacter() {}

void CharacterWeaponManager::SetWeaponAttackingBoundsEnabled(bool /*enabled*/) {}

void CharacterWeaponManager::TemporaryDisableWeaponPIDAssist() {}

bool CharacterWeaponManager::NeedsAlwaysLookOtherSideCharacter() const
{
    return _needsAlwaysLookOtherSideCharacter && _currentMainWeaponInstance.IsAlive();
}

bool CharacterWeaponManager::NeedsAlwaysPointMainWeapon() const
{
    return _needsAlwaysPointMainWeapon && _currentMainWeaponInstance.IsAlive();
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::CharacterWeaponManager);
