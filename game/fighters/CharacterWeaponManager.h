#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/fighters/CharacterSideType.h"
#include "game/fighters/WeaponSetting.h"

namespace engine {
class Collider;
}

namespace ActiveRagdoll {
class ActiveRagdollJoint;
}

namespace Game {

class AttackingData;
class CharacterBase;
class ReinforcementDataScriptableObject;
class WeaponBase;
class WeaponDataScriptableObject;

// A fighter's weapons: the main slot's weapon from the catalogue and the weapons of the extra
// slots. It initializes and steps them, listens to every contact they report, prices the
// contact and hands it to the owner's attack operation that matches what was touched.
class CharacterWeaponManager : public engine::Behaviour {
public:
    void Initialize(CharacterBase* ownerCharacterBase, std::shared_ptr<WeaponDataScriptableObject> weaponData,
                    std::shared_ptr<ReinforcementDataScriptableObject> reinforcementData,
                    bool nakedWeaponAttackForceEnabled, bool weaponBreakableEnabled, bool weaponTrailEnabled,
                    bool extendBoundsEnabled, bool stretchBoundsEnabled, bool gunShootJointEnabled,
                    bool gunShootNoticeEnabled, bool fixWeaponMoveAnchorCondition,
                    const std::string& initialMainWeaponId);
    // An id the catalogue lacks for the side becomes "Sword"; without that too the fighter is
    // left unarmed, after an error.
    void ReplaceMainWeapon(const std::string& weaponId, CharacterSideType sideType);
    void AddWeapon(WeaponBase* weapon, ActiveRagdoll::ActiveRagdollJoint* constraintJoint, bool allowAttack);
    void DisposeWeapon(WeaponBase* weapon);
    // Steps the weapons; the recoil to add to the weapon hand as an impulse.
    engine::Vector3 ManualUpdate(std::int32_t powerLevel, CharacterBase* nearestCharacter,
                                 const engine::Vector3& bodyShakeViewOffset);
    void ManualFixedUpdate();
    void AbortAttack();
    void OnDeadCharacter();
    void SetWeaponAttackingBoundsEnabled(bool enabled);
    void TemporaryDisableWeaponPIDAssist();
    void OnAttackedWeapon(AttackingData& attackingData, engine::Collider* other, engine::Collider* own);

    const std::vector<engine::Ref<WeaponBase>>& WeaponBases() const { return _weaponBases; }
    const WeaponSetting& MainWeaponSetting() const { return _mainWeaponSetting; }
    const std::string& CurrentMainWeaponId() const { return _currentMainWeaponId; }
    WeaponBase* MainWeaponBase() const;
    bool NeedsAlwaysLookOtherSideCharacter() const;
    bool NeedsAlwaysPointMainWeapon() const;
    void SetNeedsAlwaysLookOtherSideCharacter(bool needs) { _needsAlwaysLookOtherSideCharacter = needs; }
    void SetNeedsAlwaysPointMainWeapon(bool needs) { _needsAlwaysPointMainWeapon = needs; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    WeaponBase* FindMainWeaponTemplate(std::string& weaponId, CharacterSideType sideType) const;
    double PowerMultiplierOf(CharacterSideType sideType) const;
    // Later weapons first, skipping those already gone.
    template <class Step>
    void EachWeaponLastToFirst(Step step) const;
    // Whether the contact ended at a joint of the owner itself.
    bool DispatchToJoint(AttackingData& attackingData, engine::Collider* other);
    // Whether the contact was a part with the owner's tag.
    bool DispatchToVoxelParts(AttackingData& attackingData, engine::Collider* other);
    void DispatchToWeaponOrGimmick(AttackingData& attackingData, engine::Collider* other);

    WeaponSetting _mainWeaponSetting;
    std::vector<WeaponSetting> _otherWeaponSettings;
    engine::Ref<CharacterBase> _ownerCharacterBase;
    std::shared_ptr<WeaponDataScriptableObject> _weaponDataScriptableObject;
    std::vector<engine::Ref<WeaponBase>> _weaponBases;
    std::string _currentMainWeaponId;
    engine::Ref<WeaponBase> _currentMainWeaponInstance;
    bool _nakedWeaponAttackForceEnabled = false;
    bool _weaponBreakableEnabled = false;
    bool _weaponTrailEnabled = false;
    bool _extendBoundsEnabled = false;
    bool _gunShootJointEnabled = false;
    bool _gunShootNoticeEnabled = false;
    bool _stretchBoundsEnabled = false;
    bool _fixWeaponMoveAnchorCondition = false;
    bool _needsAlwaysLookOtherSideCharacter = false;
    bool _needsAlwaysPointMainWeapon = false;
    std::shared_ptr<ReinforcementDataScriptableObject> _reinforcementDataScriptableObject;
};

} // namespace Game
