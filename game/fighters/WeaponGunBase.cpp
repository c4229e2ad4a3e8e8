/*
 * Turns two timers into shot requests and looks after the bullets that result. Initialize starts
 * the long wait; ManualUpdate advances the timers and raises a one-frame flag, and Shoot, called
 * from outside, creates and launches a bullet. ManualFixedUpdate then steps the bullets and
 * removes finished ones, while their hits pass through OnHitBullet into the weapon's shared
 * contact record. At most one of the two timers exists at a time: the long wait between attacks or
 * the short one inside a volley.
 */
#include "game/fighters/WeaponGunBase.h"

#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/behaviours/ParticleController.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/fighters/Bullet.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/MathUtilities.h"

namespace Game {

WeaponGunBase::WeaponGunBase() = default;
WeaponGunBase::~WeaponGunBase() = default;

void WeaponGunBase::Initialize(const WeaponArgs& args)
{
    WeaponBase::Initialize(args);
    // Requiring a live prefab here lets EmitShootNoticeParticle dereference it without a check of
    // its own.
    _shootNoticeParticleEnabled = args.GunShootNoticeEnabled && _shootNoticeParticleControllerPrefab.IsAlive();
    _shootJointEnabled = args.GunShootJointEnabled;
    StartShootIntervalTimer();
}

void WeaponGunBase::StartShootIntervalTimer()
{
    _isEmittedShootNoticeParticle = false;
    // Each wait is drawn afresh between the two limits; with both at their default of 1, every
    // wait is 1 second.
    _beginShootIntervalTimer = std::make_unique<Utilities::Timer>(
        engine::Random::Range(_shootIntervalRandomMin, _shootIntervalRandomMax));
    _beginShootIntervalTimer->SetAccMode(true);
    _beginShootIntervalTimer->Start();
}

// Ending the wait also removes its warning particle, whether the shot fires, the attack is aborted
// or the owner dies. The particle may already have destroyed itself on stopping, hence the check
// on the reference.
void WeaponGunBase::StopShootIntervalTimer()
{
    _beginShootIntervalTimer.reset();
    if (engine::GameObject* notice = _shootNoticeParticleControllerObj.Get()) {
        engine::Destroy(notice);
    }
    _shootNoticeParticleControllerObj = engine::Ref<engine::GameObject>();
    _isEmittedShootNoticeParticle = false;
}

void WeaponGunBase::StartRapidShootIntervalTimer()
{
    _rapidShootIntervalTimer = std::make_unique<Utilities::Timer>(_rapidShootInterval);
    _rapidShootIntervalTimer->SetAccMode(true);
    _rapidShootIntervalTimer->Start();
}

void WeaponGunBase::ManualUpdate(const engine::Vector3& viewOffset)
{
    WeaponBase::ManualUpdate(viewOffset);
    // Clearing must come before the timers run: a request made below then lasts until the next
    // ManualUpdate, and a dead owner's gun drops any earlier request.
    _needsShootDirtyFlag = false;
    if (!IsCharacterDead()) {
        UpdateBeginShootIntervalTimer();
        UpdateRapidShootIntervalTimer();
    }
    // This loop sits outside the death check, so bullets already in flight keep updating after
    // their owner dies. Dead references are only skipped here; ManualFixedUpdate removes them.
    for (auto bullet = _bullets.rbegin(); bullet != _bullets.rend(); ++bullet) {
        if (bullet->IsAlive()) {
            (*bullet)->ManualUpdate();
        }
    }
}

void WeaponGunBase::RequestShot()
{
    // A request made while the gun cannot attack is dropped, not postponed. The timers and the
    // volley count carry on regardless, so the rhythm is kept without a shot.
    if (CanAttack()) {
        _needsShootDirtyFlag = true;
    }
}

void WeaponGunBase::UpdateBeginShootIntervalTimer()
{
    // There is no long wait while a volley runs or after the owner's death.
    if (_beginShootIntervalTimer == nullptr) {
        return;
    }
    const bool completed = _beginShootIntervalTimer->ManualUpdate();
    // The warning plays once per wait. With a 1 second wait and the default lead of 0.7, it
    // appears after about 0.3 seconds; a wait shorter than the lead shows it on the first update.
    if (_shootNoticeParticleEnabled && !_isEmittedShootNoticeParticle &&
        _beginShootIntervalTimer->RemainingTime() < _emitShootNoticeParticleBeforeShoot) {
        EmitShootNoticeParticle();
    }
    if (!completed) {
        return;
    }
    RequestShot();
    StopShootIntervalTimer();
    // Zero or negative counts also end up here and behave as a single shot.
    if (_numberOfShotsAtTheSameTime < 2) {
        StartShootIntervalTimer();
    } else {
        // The first shot has just been requested, so only the rest are counted. For 3 shots this
        // is 2: the rapid timer takes it to 1, then to 0, and the long wait begins again.
        _needsRapidShotsCount = _numberOfShotsAtTheSameTime - 1;
        StartRapidShootIntervalTimer();
    }
}

void WeaponGunBase::EmitShootNoticeParticle()
{
    _isEmittedShootNoticeParticle = true;
    Utilities::ParticleController* notice =
        engine::Instantiate(*_shootNoticeParticleControllerPrefab, _shootNoticeParticleControllerParent.Get());
    notice->GetTransform()->SetLocalPosition(engine::Vector3::zero);
    notice->GetTransform()->SetLocalRotation(engine::Quaternion::identity);
    notice->SetAutoDestroyOnStop();
    notice->Play();
    _shootNoticeParticleControllerObj = notice->GetGameObject();
}

void WeaponGunBase::UpdateRapidShootIntervalTimer()
{
    if (_rapidShootIntervalTimer == nullptr || !_rapidShootIntervalTimer->ManualUpdate()) {
        return;
    }
    RequestShot();
    // The count falls even if the request was refused, so a volley always ends.
    --_needsRapidShotsCount;
    StopRapidShootIntervalTimer();
    if (_needsRapidShotsCount <= 0) {
        StartShootIntervalTimer();
    } else {
        StartRapidShootIntervalTimer();
    }
}

// The rest of a volley is given up and a full new wait begins. The leftover count does no harm,
// since the next volley overwrites it before use.
void WeaponGunBase::AbortAttack()
{
    StopRapidShootIntervalTimer();
    StopShootIntervalTimer();
    StartShootIntervalTimer();
}

void WeaponGunBase::OnDeadCharacter()
{
    WeaponBase::OnDeadCharacter();
    StopRapidShootIntervalTimer();
    StopShootIntervalTimer();
    Utilities::LoggerProxy::Log("[WeaponGunBase.OnDeadCharacter] " + Name());
}

// The target must not be null, as its position is read unchecked. A zero return means no bullet
// was made, so the owner gets no recoil.
engine::Vector3 WeaponGunBase::Shoot(CharacterBase* owner, engine::Transform* target)
{
    if (!_bulletPrefab.IsAlive()) {
        engine::Log::Error("[WeaponGunBase] Bullet prefab is not assigned!");
        return engine::Vector3::zero;
    }
    const engine::Transform* muzzle = _injectionPort.IsAlive() ? _injectionPort.Get() : GetTransform();
    const engine::Vector3 i = muzzle->Position();
    const engine::Vector3 t = target->Position();
    // The bullet is created at depth zero, whatever the muzzle's own depth.
    const engine::Vector3 q(i.x, i.y, 0.0f);
    // One random angle about the forward axis turns both the bullet's facing and its flight
    // direction, so the two share the same spread.
    const engine::Quaternion spread = engine::Quaternion::AngleAxis(
        engine::Random::Range(_randomShootAngleMin, _randomShootAngleMax), engine::Vector3::forward);
    Bullet* bullet = CreateBullet(q, engine::Quaternion::LookRotation(spread * (t - q).Normalized()));
    if (bullet == nullptr) {
        return engine::Vector3::zero;
    }
    bullet->GetTransform()->SetParent(PhysicsRoot::ResolveTransform(), true);
    bullet->Initialize(owner, _shootJointEnabled, target);
    // Listening starts before the launch, so no hit from the flight can go unreported.
    bullet->OnHit.Subscribe(this, &WeaponGunBase::OnHitBullet);
    const engine::Vector3 direction = spread * (t - i).Normalized();
    bullet->Shoot(direction * _shootPower);
    if (Utilities::ParticleController* trail = bullet->TrailParticleController();
        trail != nullptr && bullet->TrailParticleExistsAfterDestroyed()) {
        // A trail meant to outlast its bullet is moved to the physics root and told to chase the
        // bullet's anchor, so destroying the bullet's object does not take the trail with it.
        trail->SetChaseTargetTransform(bullet->TrailAnchor());
        trail->GetTransform()->SetParent(PhysicsRoot::ResolveTransform(), true);
    }
    _bullets.emplace_back(bullet);
    EmitMuzzleFlash(i);
    // Recoil opposes the spread direction, not the exact line to the target. With direction (1, 0,
    // 0) and the default powers of 10, the bullet gets (10, 0, 0) and the owner (-10, 0, 0).
    return -direction * _recoilPower;
}

Bullet* WeaponGunBase::CreateBullet(const engine::Vector3& position, const engine::Quaternion& rotation) const
{
    engine::Component* created = engine::Instantiate(*_bulletPrefab, position, rotation);
    // The template field accepts any component, so its type can only be checked at run time, here
    // on the fresh copy.
    if (auto* bullet = dynamic_cast<Bullet*>(created)) {
        return bullet;
    }
    engine::DestroyImmediate(created->GetGameObject());
    engine::Log::Error("[WeaponGunBase] _bulletPrefab must be of type Bullet or its subclass!");
    return nullptr;
}

void WeaponGunBase::EmitMuzzleFlash(const engine::Vector3& position) const
{
    if (!_muzzleFlashParticleControllerPrefab.IsAlive()) {
        return;
    }
    // Parented to the physics root rather than the gun, the flash stays where the shot was fired
    // as the weapon moves on.
    Utilities::ParticleController* flash =
        engine::Instantiate(*_muzzleFlashParticleControllerPrefab, PhysicsRoot::ResolveTransform());
    flash->GetTransform()->SetLocalPosition(engine::Vector3::zero);
    flash->GetTransform()->SetLocalRotation(engine::Quaternion::identity);
    flash->SetAutoDestroyOnStop();
    flash->Play(position);
}

void WeaponGunBase::ManualFixedUpdate()
{
    WeaponBase::ManualFixedUpdate();
    const float now = engine::Time::PhysicsTime();
    // Walking backwards keeps removal simple: erasing index 1 of 3 moves the old index 2 down, and
    // that one has already been stepped. Testing before the decrement also ends the loop cleanly
    // on an empty list.
    for (std::size_t index = _bullets.size(); index-- > 0;) {
        Bullet* bullet = _bullets[index].Get();
        if (bullet == nullptr) {
            _bullets.erase(_bullets.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        bullet->ManualFixedUpdate();
        // The second condition keeps a countdown already under way from being started again on
        // each step.
        if (bullet->NeedsStartDestroyTimer() && !bullet->IsStartedDestroyTimer()) {
            NeedsDestroyBulletAt(index);
        }
        // Age is measured on the physics clock: a bullet shot at 3.0 is removed on the first step
        // at 13.0 or later.
        if (bullet->NeedsDestroy() || now - bullet->ShotTime() >= kBulletLifetime) {
            DestroyBulletAt(index);
        }
    }
}

// Like DestroyBulletAt, this needs a valid index and a live bullet; ManualFixedUpdate drops dead
// entries before calling either.
void WeaponGunBase::NeedsDestroyBulletAt(std::size_t index) const { _bullets[index]->StartDestroyTimer(); }

void WeaponGunBase::DestroyBulletAt(std::size_t index)
{
    Bullet* bullet = _bullets[index].Get();
    // Unsubscribing first means a bullet that has left the list can no longer report hits to the
    // gun.
    bullet->OnHit.Unsubscribe(this, &WeaponGunBase::OnHitBullet);
    _bullets.erase(_bullets.begin() + static_cast<std::ptrdiff_t>(index));
    engine::Destroy(bullet->GetGameObject());
}

void WeaponGunBase::OnHitBullet(Bullet* bullet, engine::Collider* other, engine::Collider* own)
{
    AttackingData* attackingData = nullptr;
    if (bullet != nullptr && TryBuildAttackingData(*bullet, attackingData) && !OnAttacked.Empty()) {
        // The record is shared and passed by reference, so a listener that needs its values later
        // must copy them before the next hit overwrites them.
        OnAttacked.Raise(*attackingData, other, own);
    }
}

bool WeaponGunBase::TryBuildAttackingData(const Bullet& bullet, AttackingData*& attackingData)
{
    // The base fills the record first and the bullet's values then replace some of it, including
    // the source position taken from the move anchor. Without an anchor, bullet hits go
    // unreported.
    if (!WeaponBase::TryBuildAttackingData(attackingData)) {
        return false;
    }
    attackingData->DefaultDamageValue = bullet.DamageValue();
    // The default value above stays unscaled: with bullet damage 20 and a multiplier of 1.5, the
    // record holds 20 there and 30 here.
    attackingData->AttackingDamageValue =
        Utilities::MathUtilities::ToFiniteOrMax(_damageRateMultiplier * static_cast<double>(bullet.DamageValue()));
    attackingData->PushForce = bullet.PushForce();
    attackingData->ImpactForce = bullet.ImpactForce();
    attackingData->SrcPosition = bullet.GetPosition();
    return true;
}

// Live bullets are no longer stepped; their hits would reach a gun that is gone.
void WeaponGunBase::OnDestroy()
{
    for (const engine::Ref<Bullet>& bullet : _bullets) {
        if (bullet.IsAlive()) {
            bullet->OnHit.Unsubscribe(this, &WeaponGunBase::OnHitBullet);
        }
    }
    WeaponBase::OnDestroy();
}

// Only authored settings are visited. Timers, bullets, flags and the volley count are run-time
// state and stay out of the stored data.
void WeaponGunBase::Fields(engine::FieldVisitor& v)
{
    WeaponBase::Fields(v);
    v.Field("_bulletPrefab", _bulletPrefab);
    v.Field("_shootIntervalRandomMin", _shootIntervalRandomMin);
    v.Field("_shootIntervalRandomMax", _shootIntervalRandomMax);
    v.Field("_numberOfShotsAtTheSameTime", _numberOfShotsAtTheSameTime);
    v.Field("_rapidShootInterval", _rapidShootInterval);
    v.Field("_randomShootAngleMin", _randomShootAngleMin);
    v.Field("_randomShootAngleMax", _randomShootAngleMax);
    v.Field("_injectionPort", _injectionPort);
    v.Field("_shootPower", _shootPower);
    v.Field("_recoilPower", _recoilPower);
    v.Field("_muzzleFlashParticleControllerPrefab", _muzzleFlashParticleControllerPrefab);
    v.Field("_muzzleFlashParticleControllerOffsetToCameraRate", _muzzleFlashParticleControllerOffsetToCameraRate);
    v.Field("_shootNoticeParticleControllerParent", _shootNoticeParticleControllerParent);
    v.Field("_shootNoticeParticleControllerPrefab", _shootNoticeParticleControllerPrefab);
    v.Field("_emitShootNoticeParticleBeforeShoot", _emitShootNoticeParticleBeforeShoot);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::WeaponGunBase);
