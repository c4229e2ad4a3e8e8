/*
 * Creates a fighter's weapons, keeps them in one list, forwards updates to them and routes their
 * hits. Initialize must come first: it stores the owner and options that AddWeapon copies into
 * each weapon, then adds the main weapon and the others. Adding a weapon subscribes to its attack
 * event, which leads through OnAttackedWeapon to a joint, voxel part, weapon or gimmick, and from
 * there to the owner's attack methods. The main weapon is both in the list and in its own
 * reference, so replacing it has to update both.
 */
#include "game/fighters/CharacterWeaponManager.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/fighters/AttackingData.h"
#include "game/fighters/CharacterBase.h"
#include "game/fighters/CharacterUtilities.h"
#include "game/fighters/GimmickBase.h"
#include "game/fighters/WeaponArgs.h"
#include "game/fighters/WeaponBase.h"
#include "game/fighters/WeaponData.h"
#include "game/fighters/WeaponDataScriptableObject.h"
#include "game/fighters/WeaponGunBase.h"
#include "game/fighters/WeaponNaked.h"
#include "game/flow/SaveDataModel.h"
#include "game/progression/ReinforcementDataScriptableObject.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/ServiceLocator.h"
#include "game/utilities/TransformUtilities.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace Game {

using Utilities::LoggerProxy;

namespace {

// Names the catalogue for the log, with a readable substitute when there is none or it has no
// resource path.
std::string CatalogueName(const WeaponDataScriptableObject* catalogue)
{
    if (catalogue == nullptr) {
        return "(no weapon catalogue)";
    }
    const std::string path = engine::Resources::PathOf(*catalogue);
    return path.empty() ? std::string("(unnamed weapon catalogue)") : path;
}

} // namespace

void CharacterWeaponManager::Initialize(CharacterBase* ownerCharacterBase,
                                        std::shared_ptr<WeaponDataScriptableObject> weaponData,
                                        std::shared_ptr<ReinforcementDataScriptableObject> reinforcementData,
                                        bool nakedWeaponAttackForceEnabled, bool weaponBreakableEnabled,
                                        bool weaponTrailEnabled, bool extendBoundsEnabled, bool stretchBoundsEnabled,
                                        bool gunShootJointEnabled, bool gunShootNoticeEnabled,
                                        bool fixWeaponMoveAnchorCondition, const std::string& initialMainWeaponId)
{
    // The owner and the options must be stored before any weapon is created, because AddWeapon
    // reads them from these members.
    _ownerCharacterBase = ownerCharacterBase;
    _weaponDataScriptableObject = std::move(weaponData);
    _reinforcementDataScriptableObject = std::move(reinforcementData);
    _nakedWeaponAttackForceEnabled = nakedWeaponAttackForceEnabled;
    _weaponBreakableEnabled = weaponBreakableEnabled;
    _weaponTrailEnabled = weaponTrailEnabled;
    _extendBoundsEnabled = extendBoundsEnabled;
    _stretchBoundsEnabled = stretchBoundsEnabled;
    _gunShootJointEnabled = gunShootJointEnabled;
    _gunShootNoticeEnabled = gunShootNoticeEnabled;
    _fixWeaponMoveAnchorCondition = fixWeaponMoveAnchorCondition;
    // The main weapon is added before the others, which puts it at the front of the list that
    // MainWeaponBase falls back on. An empty initial id selects the one from the component's own
    // setting.
    ReplaceMainWeapon(initialMainWeaponId.empty() ? _mainWeaponSetting.WeaponId : initialMainWeaponId,
                      ownerCharacterBase->SideType());
    for (const WeaponSetting& setting : _otherWeaponSettings) {
        std::vector<WeaponBase*> weapons;
        // One setting can supply two weapons: one already placed and one made from a prefab. Both
        // are added with the same joint, but only the new one is aligned to the spawn anchor.
        if (WeaponBase* placed = setting.WeaponPlaced.Get()) {
            weapons.push_back(placed);
        }
        if (const WeaponBase* prefab = setting.WeaponPrefab.Get()) {
            WeaponBase* weapon = engine::Instantiate(*prefab, setting.SpawnAnchor.Get());
            Utilities::TransformUtilities::AddLocalIdentity(weapon->GetTransform(), setting.SpawnAnchor.Get());
            weapons.push_back(weapon);
        }
        for (WeaponBase* weapon : weapons) {
            // A naked weapon takes its permission to attack from the option given to Initialize,
            // and the AllowAttack of its setting is ignored.
            const bool naked = dynamic_cast<WeaponNaked*>(weapon) != nullptr;
            AddWeapon(weapon, setting.ConstraintJoint.Get(),
                      naked ? _nakedWeaponAttackForceEnabled : setting.AllowAttack);
        }
    }
}

// The id is read and written: on return it names the weapon that was really looked up last, which
// is the sword after a fallback. Null means that there is no catalogue or that the sword is
// missing for this side too.
WeaponBase* CharacterWeaponManager::FindMainWeaponTemplate(std::string& weaponId, CharacterSideType sideType) const
{
    const WeaponDataScriptableObject* catalogue = _weaponDataScriptableObject.get();
    if (catalogue == nullptr) {
        return nullptr;
    }
    if (WeaponBase* prefab = catalogue->GetWeapon(weaponId, sideType, false)) {
        return prefab;
    }
    weaponId = WeaponData::SwordId();
    return catalogue->GetWeapon(weaponId, sideType, false);
}

void CharacterWeaponManager::ReplaceMainWeapon(const std::string& weaponId, CharacterSideType sideType)
{
    // A copy, because the lookup overwrites it on a fallback while the error message below still
    // needs the id that was asked for.
    std::string resolvedId = weaponId;
    const WeaponBase* prefab = FindMainWeaponTemplate(resolvedId, sideType);
    // The old weapon goes even when no template was found, so a failed replacement leaves the
    // fighter without a main weapon instead of keeping the former one.
    DisposeWeapon(_currentMainWeaponInstance.Get());
    _currentMainWeaponInstance = nullptr;
    if (prefab == nullptr) {
        LoggerProxy::LogError("[CharacterWeaponManager.ReplaceMainWeapon] " +
                              CatalogueName(_weaponDataScriptableObject.get()) + " has no \"" + weaponId +
                              "\" nor \"" + WeaponData::SwordId() + "\" weapon for side " +
                              SideTypeName(sideType) + "; the fighter is unarmed");
        // Cleared so that the id does not go on naming a weapon that has been destroyed.
        _currentMainWeaponId.clear();
        return;
    }
    engine::Transform* spawnAnchor = _mainWeaponSetting.SpawnAnchor.Get();
    WeaponBase* weapon = engine::Instantiate(*prefab, spawnAnchor);
    Utilities::TransformUtilities::AddLocalIdentity(weapon->GetTransform(), spawnAnchor);
    AddWeapon(weapon, _mainWeaponSetting.ConstraintJoint.Get(), _mainWeaponSetting.AllowAttack);
    // Stores the id actually used, so asking for an unknown weapon records the sword's id.
    _currentMainWeaponId = resolvedId;
    _currentMainWeaponInstance = weapon;
}

// Only the player's side is strengthened. Without reinforcement data, a service locator or a save
// record the factor is 1, which leaves damage unchanged.
double CharacterWeaponManager::PowerMultiplierOf(CharacterSideType sideType) const
{
    const ReinforcementDataScriptableObject* reinforcement = _reinforcementDataScriptableObject.get();
    if (sideType != CharacterSideType::Player || reinforcement == nullptr) {
        return 1.0;
    }
    const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
    const engine::Ref<SaveDataModel> record = locator.IsAlive() ? locator->Resolve<SaveDataModel>() : nullptr;
    return record.IsAlive() ? reinforcement->GetPowerMultiplier(record->PowerLevel) : 1.0;
}

// Every weapon comes through here, whether placed, instantiated or main, so all get the same
// options and have their attacks reported. DisposeWeapon is the counterpart that undoes the
// subscription and the list entry.
void CharacterWeaponManager::AddWeapon(WeaponBase* weapon, ActiveRagdoll::ActiveRagdollJoint* constraintJoint,
                                       bool allowAttack)
{
    WeaponArgs args;
    args.OwnerCharacterBase = _ownerCharacterBase;
    args.AllowAttack = allowAttack;
    args.BreakableEnabled = _weaponBreakableEnabled;
    args.ConstraintJoint = constraintJoint;
    args.TrailEnabled = _weaponTrailEnabled;
    args.ExtendBoundsEnabled = _extendBoundsEnabled;
    args.StretchColliderEnabled = _stretchBoundsEnabled;
    args.GunShootJointEnabled = _gunShootJointEnabled;
    args.GunShootNoticeEnabled = _gunShootNoticeEnabled;
    // Read once, when the weapon is added. Later changes of the power level reach only the main
    // weapon, through ManualUpdate.
    args.DamageRateMultiplier = PowerMultiplierOf(_ownerCharacterBase->SideType());
    weapon->Initialize(args);
    weapon->OnAttacked.Subscribe(this, &CharacterWeaponManager::OnAttackedWeapon);
    _weaponBases.emplace_back(weapon);
}

// Null is accepted, so the first ReplaceMainWeapon call can pass the still empty reference.
void CharacterWeaponManager::DisposeWeapon(WeaponBase* weapon)
{
    if (weapon == nullptr) {
        return;
    }
    // Unsubscribing and leaving the list come before destruction, so the weapon can no longer
    // report a hit or receive a forwarded call from this manager.
    weapon->OnAttacked.Unsubscribe(this, &CharacterWeaponManager::OnAttackedWeapon);
    std::erase_if(_weaponBases, [weapon](const engine::Ref<WeaponBase>& each) { return each.Get() == weapon; });
    engine::Destroy(weapon->GetGameObject());
}

// Shared loop behind the forwarding methods; weapons that no longer exist are passed over without
// removing their entries.
template <class Step>
void CharacterWeaponManager::EachWeaponLastToFirst(Step step) const
{
    // The test reads the index before lowering it, so 3 weapons are visited as 2, 1, 0 and an
    // empty list as nothing. Going backwards, a step that removes its own weapon shifts only
    // entries already visited.
    for (std::size_t index = _weaponBases.size(); index-- > 0;) {
        if (WeaponBase* weapon = _weaponBases[index].Get()) {
            step(*weapon);
        }
    }
}

// Returns the sum of what the guns' Shoot calls gave in this update, for the caller to apply as
// recoil.
engine::Vector3 CharacterWeaponManager::ManualUpdate(std::int32_t powerLevel, CharacterBase* nearestCharacter,
                                                     const engine::Vector3& bodyShakeViewOffset)
{
    const ReinforcementDataScriptableObject* reinforcement = _reinforcementDataScriptableObject.get();
    WeaponBase* mainWeapon = _currentMainWeaponInstance.Get();
    // The multiplier is set again on each update, so a changed power level takes effect at once.
    // Weapons other than the main one keep the rate they were given when added.
    if (mainWeapon != nullptr && reinforcement != nullptr && reinforcement->ReinforcementFunctionEnabled()) {
        mainWeapon->SetDamageRateMultiplier(reinforcement->GetPowerMultiplier(powerLevel));
    }
    engine::Vector3 recoil;
    EachWeaponLastToFirst([&](WeaponBase& weapon) {
        weapon.ManualUpdate(bodyShakeViewOffset);
        auto* gun = dynamic_cast<WeaponGunBase*>(&weapon);
        // Asked after the weapon's own update, so the answer reflects this step. Without a nearest
        // fighter there is no target and the gun does not shoot.
        if (gun != nullptr && gun->NeedsShoot() && nearestCharacter != nullptr) {
            recoil += gun->Shoot(_ownerCharacterBase.Get(), nearestCharacter->SpineRigidbody()->GetTransform());
        }
    });
    return recoil;
}

void CharacterWeaponManager::ManualFixedUpdate()
{
    EachWeaponLastToFirst([](WeaponBase& weapon) { weapon.ManualFixedUpdate(); });
}

void CharacterWeaponManager::AbortAttack()
{
    EachWeaponLastToFirst([](WeaponBase& weapon) { weapon.AbortAttack(); });
}

void CharacterWeaponManager::OnDeadCharacter()
{
    EachWeaponLastToFirst([](WeaponBase& weapon) { weapon.OnDeadCharacter(); });
}

void CharacterWeaponManager::SetWeaponAttackingBoundsEnabled(bool enabled)
{
    EachWeaponLastToFirst([enabled](WeaponBase& weapon) { weapon.SetAttackingBoundsEnabled(enabled); });
}

void CharacterWeaponManager::TemporaryDisableWeaponPIDAssist()
{
    EachWeaponLastToFirst([](WeaponBase& weapon) { weapon.TemporaryDisablePIDAssist(); });
}

// Entry point for hits of all weapons in the list. The owner's hit mode decides whether joints or
// voxel parts are looked for; a collider not settled there is tried as a weapon and then as a
// gimmick.
void CharacterWeaponManager::OnAttackedWeapon(AttackingData& attackingData, engine::Collider* other,
                                              engine::Collider* /*own*/)
{
    CharacterBase* owner = _ownerCharacterBase.Get();
    if (owner == nullptr || !owner->AttackEnabled()) {
        return;
    }
    // Must run before the test below, which reads the damage value computed here from the owner's
    // movement and multiplier. A hit worth nothing is dropped before any target is looked up.
    attackingData.CalcDamageValue(owner->IsMoving(), owner->DamageValueMultiplier());
    if (attackingData.DamageValue <= 0.0) {
        return;
    }
    switch (owner->CharacterHitMode()) {
    case CharacterHitMode::Body:
        if (DispatchToJoint(attackingData, other)) {
            return;
        }
        break;
    case CharacterHitMode::VoxelParts:
        if (DispatchToVoxelParts(attackingData, other)) {
            return;
        }
        break;
    }
    DispatchToWeaponOrGimmick(attackingData, other);
}

// True ends the dispatch, and only a hit on the owner's own body gives it. After a hit on another
// fighter the result is false, so the same collider is still tried as a weapon or gimmick.
bool CharacterWeaponManager::DispatchToJoint(AttackingData& attackingData, engine::Collider* other)
{
    CharacterBase& owner = *_ownerCharacterBase;
    auto* joint = other->GetGameObject()->GetComponent<ActiveRagdoll::ActiveRagdollJoint>();
    if (joint == nullptr) {
        return false;
    }
    LoggerProxy::Log("[CharacterBase.OnAttackedWeapon] self: " + owner.Name() + ", other: " +
                     other->GetGameObject()->Name() + ", hit joint: " + joint->GetGameObject()->Name());
    CharacterBase* victim = nullptr;
    // A joint that belongs to no fighter is left to the weapon and gimmick tests.
    if (!CharacterUtilities::TryGetCharacterBaseByActiveRagdollJoint(joint, victim)) {
        return false;
    }
    if (victim == &owner) {
        return true;
    }
    owner.AttackToJoint(attackingData, victim, joint);
    return false;
}

// Unlike DispatchToJoint, finding a voxel part settles the matter: the result is true even when
// the part is the owner's own or has no fighter, and the weapon and gimmick tests are skipped.
bool CharacterWeaponManager::DispatchToVoxelParts(AttackingData& attackingData, engine::Collider* other)
{
    CharacterBase& owner = *_ownerCharacterBase;
    DestructibleVoxelParts* parts = nullptr;
    // The tag comes from the owner, so what counts as a voxel part depends on the attacking
    // fighter.
    if (!DestructibleVoxelParts::TryGetComponentWithTag(other->GetGameObject(), owner.VoxelPartsTagName(), parts)) {
        return false;
    }
    CharacterBase* victim = CharacterUtilities::GetCharacterBaseByVoxelParts(parts);
    if (victim != nullptr && victim != &owner) {
        owner.AttackToVoxelParts(attackingData, victim, parts);
    }
    return true;
}

// The weapon test comes first, so an object that qualifies as both is treated as a weapon. An
// object that is neither is ignored.
void CharacterWeaponManager::DispatchToWeaponOrGimmick(AttackingData& attackingData, engine::Collider* other)
{
    engine::GameObject* otherObject = other->GetGameObject();
    WeaponBase* otherWeapon = nullptr;
    GimmickBase* gimmick = nullptr;
    if (WeaponBase::TryGetComponentByCollisionObject(otherObject, otherWeapon)) {
        _ownerCharacterBase->AttackToOtherWeapon(attackingData, otherWeapon);
    } else if (GimmickBase::TryGetComponent(otherObject, gimmick)) {
        _ownerCharacterBase->AttackToGimmick(attackingData, gimmick);
    }
}

// Null when the fighter has no weapons, and also when the front entry no longer exists.
WeaponBase* CharacterWeaponManager::MainWeaponBase() const
{
    if (_fixWeaponMoveAnchorCondition && _currentMainWeaponInstance.IsAlive()) {
        return _currentMainWeaponInstance.Get();
    }
    // The front entry is the main weapon after Initialize. A replacement is appended at the end,
    // so with other weapons present the front is then one of those; the branch above returns the
    // current main weapon regardless of position.
    return _weaponBases.empty() ? nullptr : _weaponBases.front().Get();
}

bool CharacterWeaponManager::NeedsAlwaysLookOtherSideCharacter() const
{
    // The cast gives null for a null pointer as well, so an unarmed fighter answers false just
    // like one whose main weapon is no gun.
    return _needsAlwaysLookOtherSideCharacter &&
           dynamic_cast<const WeaponGunBase*>(_currentMainWeaponInstance.Get()) != nullptr;
}

bool CharacterWeaponManager::NeedsAlwaysPointMainWeapon() const
{
    const WeaponBase* mainWeapon = _currentMainWeaponInstance.Get();
    return _needsAlwaysPointMainWeapon && mainWeapon != nullptr && mainWeapon->NeedsAlwaysPoint();
}

// Weapons are not destroyed here and may outlive the manager, so their events must stop pointing
// to it.
void CharacterWeaponManager::OnDestroy()
{
    for (const engine::Ref<WeaponBase>& weapon : _weaponBases) {
        if (WeaponBase* live = weapon.Get()) {
            live->OnAttacked.Unsubscribe(this, &CharacterWeaponManager::OnAttackedWeapon);
        }
    }
}

// Only the settings are visited. The options, the owner and the weapon list exist at run time
// alone and come from Initialize.
void CharacterWeaponManager::Fields(engine::FieldVisitor& v)
{
    v.Field("_mainWeaponSetting", _mainWeaponSetting);
    v.Field("_otherWeaponSettings", _otherWeaponSettings);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::CharacterWeaponManager);
