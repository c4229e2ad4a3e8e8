#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/fighters/CharacterSideType.h"

namespace Game {

class CharacterBase;
class ReinforcementDataScriptableObject;
class WeaponBase;
class WeaponDataScriptableObject;

// A fighter's weapon slots and hit dispatch. Until weapons come, it holds none: no main
// weapon, no recoil, and nothing to abort or break.
class CharacterWeaponManager : public engine::Behaviour {
public:
    void Initialize(CharacterBase* ownerCharacterBase, std::shared_ptr<WeaponDataScriptableObject> weaponData,
                    std::shared_ptr<ReinforcementDataScriptableObject> reinforcementData,
                    bool nakedWeaponAttackForceEnabled, bool weaponBreakableEnabled, bool weaponTrailEnabled,
                    bool extendBoundsEnabled, bool stretchBoundsEnabled, bool gunShootJointEnabled,
                    bool gunShootNoticeEnabled, bool fixWeaponMoveAnchorCondition,
                    const std::string& initialMainWeaponId);
    void ReplaceMainWeapon(const std::string& weaponId, CharacterSideType sideType);
    // Steps the weapons; the recoil to add to the weapon hand as an impulse.
    engine::Vector3 ManualUpdate(std::int32_t powerLevel, CharacterBase* nearestCharacter,
                                 const engine::Vector3& bodyShakeViewOffset);
    void ManualFixedUpdate();
    void AbortAttack();
    void OnDeadCharacter();
    void SetWeaponAttackingBoundsEnabled(bool enabled);
    void TemporaryDisableWeaponPIDAssist();

    const std::string& CurrentMainWeaponId() const { return _currentMainWeaponId; }
    bool NeedsAlwaysLookOtherSideCharacter() const;
    bool NeedsAlwaysPointMainWeapon() const;
    void SetNeedsAlwaysLookOtherSideCharacter(bool needs) { _needsAlwaysLookOtherSideCharacter = needs; }
    void SetNeedsAlwaysPointMainWeapon(bool needs) { _needsAlwaysPointMainWeapon = needs; }

private:
    engine::Ref<CharacterBase> _ownerCharacterBase;
    std::string _currentMainWeaponId;
    engine::Ref<WeaponBase> _currentMainWeaponInstance;
    bool _needsAlwaysLookOtherSideCharacter = false;
    bool _needsAlwaysPointMainWeapon = false;
};

} // namespace Game
