/*
 * Turns contacts of a melee weapon's colliders into attack reports. Initialize subscribes to the
 * collision relays and, when allowed, to the stretch collider, and gathers the relays whose
 * colliders SetAttackingBoundsEnabled later switches. Each contact handler asks CanAttack first,
 * then TryAttack builds the damage data and raises OnAttacked. OnDestroy takes the same
 * subscriptions back.
 */
#include "game/fighters/WeaponMeleeBase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/fighters/StretchColliderController.h"
#include "game/fighters/WeaponTrailController.h"
#include "game/utilities/MathUtilities.h"

namespace Game {

void WeaponMeleeBase::Initialize(const WeaponArgs& args)
{
    WeaponBase::Initialize(args);
    // The extended bounds need both the caller's flag and the weapon's own; either one alone
    // leaves the object inactive.
    _extendBoundsEnabled = args.ExtendBoundsEnabled && _extendBoundsSelfEnabled;
    if (_extendsBoundsObj.IsAlive()) {
        _extendsBoundsObj->SetActive(_extendBoundsEnabled);
    }
    if (_weaponTrailController.IsAlive()) {
        _weaponTrailController->SetVisibility(args.TrailEnabled);
    }
    // Empty or destroyed relays are skipped. Each live one is both listened to and added to the
    // list that SetAttackingBoundsEnabled walks.
    for (const engine::Ref<CollisionEventHandlersBroadcast>& relay : _collisionEventHandlersBroadcasts) {
        if (!relay.IsAlive()) {
            continue;
        }
        relay->OnTriggerEnterHandler.Subscribe(this, &WeaponMeleeBase::OnTriggerEnterHandler);
        relay->OnCollisionEnterHandler.Subscribe(this, &WeaponMeleeBase::OnCollisionEnterHandler);
        _attackingBoundsCollisionEventHandlersBroadcasts.push_back(relay);
    }
    InitializeStretchCollider(_selfStretchCollisionEnabled && args.StretchColliderEnabled);
}

void WeaponMeleeBase::InitializeStretchCollider(bool enabled)
{
    StretchColliderController* stretch = _stretchColliderController.Get();
    if (stretch == nullptr) {
        return;
    }
    // A disabled stretch collider is deactivated and never joins the attacking list, so
    // SetAttackingBoundsEnabled leaves it alone.
    if (!enabled) {
        stretch->SetActive(false);
        return;
    }
    stretch->Initialize();
    stretch->SetActive(true);
    stretch->OnHit.Subscribe(this, &WeaponMeleeBase::OnHitStretchCollider);
    // This reference is added unchecked, since the walk over the list skips dead entries.
    _attackingBoundsCollisionEventHandlersBroadcasts.push_back(_stretchCollisionEventHandlersBroadcast);
}

void WeaponMeleeBase::ManualFixedUpdate()
{
    WeaponBase::ManualFixedUpdate();
    if (_stretchColliderController.IsAlive()) {
        _stretchColliderController->ManualFixedUpdate();
    }
}

void WeaponMeleeBase::SetAttackingBoundsEnabled(bool enabled)
{
    // Only the colliders are switched; the subscriptions stay, so enabling the bounds again needs
    // no new call to Initialize.
    for (const engine::Ref<CollisionEventHandlersBroadcast>& relay : _attackingBoundsCollisionEventHandlersBroadcasts) {
        if (!relay.IsAlive()) {
            continue;
        }
        if (engine::Collider* collider = relay->TargetCollider()) {
            collider->SetEnabled(enabled);
        }
    }
}

bool WeaponMeleeBase::TryBuildAttackingData(AttackingData*& attackingData)
{
    // The base class supplies the data object, so its fields may be written only after it has
    // returned true.
    if (!WeaponBase::TryBuildAttackingData(attackingData)) {
        return false;
    }
    // Only the attacking value is scaled: a multiplier of 1.5 on the default 20 gives 30, while
    // the standing value stays 10. The product is taken in double, so a large multiplier does not
    // overflow a float before ToFiniteOrMax receives it.
    attackingData->AttackingDamageValue =
        Utilities::MathUtilities::ToFiniteOrMax(_damageRateMultiplier * static_cast<double>(_attackingDamageValue));
    attackingData->DefaultDamageValue = _defaultDamageValue;
    return true;
}

void WeaponMeleeBase::OnTriggerEnterHandler(engine::Collider* other, engine::Collider* own)
{
    if (CanAttack()) {
        TryAttack(this, other, own);
    }
}

void WeaponMeleeBase::OnCollisionEnterHandler(const engine::Collision& collision, engine::Collider* own)
{
    // A collision differs from a trigger entry only in that the other collider must be taken out
    // of it.
    if (CanAttack()) {
        TryAttack(this, collision.GetCollider(), own);
    }
}

void WeaponMeleeBase::OnHitStretchCollider(engine::Collider* other, engine::Collider* own)
{
    if (CanAttack()) {
        TryAttack(this, other, own);
    }
}

void WeaponMeleeBase::TryAttack(WeaponBase* /*weapon*/, engine::Collider* other, engine::Collider* own)
{
    AttackingData* attackingData = nullptr;
    // The data is built even when nobody listens; the event is raised only with both data and a
    // listener.
    if (TryBuildAttackingData(attackingData) && !OnAttacked.Empty()) {
        OnAttacked.Raise(*attackingData, other, own);
    }
}

void WeaponMeleeBase::OnDestroy()
{
    for (const engine::Ref<CollisionEventHandlersBroadcast>& relay : _collisionEventHandlersBroadcasts) {
        if (relay.IsAlive()) {
            relay->OnTriggerEnterHandler.Unsubscribe(this, &WeaponMeleeBase::OnTriggerEnterHandler);
            relay->OnCollisionEnterHandler.Unsubscribe(this, &WeaponMeleeBase::OnCollisionEnterHandler);
        }
    }
    // The stretch handler is removed whether or not Initialize had subscribed it, as the enabled
    // flag is not kept.
    if (_stretchColliderController.IsAlive()) {
        _stretchColliderController->OnHit.Unsubscribe(this, &WeaponMeleeBase::OnHitStretchCollider);
    }
    WeaponBase::OnDestroy();
}

void WeaponMeleeBase::Fields(engine::FieldVisitor& v)
{
    // The extended-bounds result and the attacking list are not visited, because Initialize
    // derives them.
    WeaponBase::Fields(v);
    v.Field("_collisionEventHandlersBroadcasts", _collisionEventHandlersBroadcasts);
    v.Field("_stretchCollisionEventHandlersBroadcast", _stretchCollisionEventHandlersBroadcast);
    v.Field("_weaponTrailController", _weaponTrailController);
    v.Field("_defaultDamageValue", _defaultDamageValue);
    v.Field("_attackingDamageValue", _attackingDamageValue);
    v.Field("_selfStretchCollisionEnabled", _selfStretchCollisionEnabled);
    v.Field("_stretchColliderController", _stretchColliderController);
    v.Field("_extendBoundsSelfEnabled", _extendBoundsSelfEnabled);
    v.Field("_extendsBoundsObj", _extendsBoundsObj);
    v.Field("_extendsBoundsCollisionEventHandlersBroadcast", _extendsBoundsCollisionEventHandlersBroadcast);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::WeaponMeleeBase);
