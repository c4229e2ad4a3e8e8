/*
 * Runs a stage gimmick and forwards lifecycle calls, steps and contacts to its parts. Initialize
 * has to come first: it subscribes to the trigger relays, creates the hit points and builds the
 * part list. Damage goes from ApplyDamage through OnHitPointZero to Break, which ends the stepping
 * of parts and may start the countdown to destruction. Contacts go from the trigger handler to
 * HitCharacter, where a timer holds back the effects. ManualUpdate advances that timer and
 * ManualFixedUpdate the countdown, so both must keep being called after a break.
 */
#include "game/fighters/GimmickBase.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/behaviours/ParticleController.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/fighters/GimmickBounds.h"
#include "game/flow/SaveDataModel.h"
#include "game/progression/ReinforcementDataScriptableObject.h"
#include "game/utilities/GameObjectUtilities.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/MathUtilities.h"
#include "game/utilities/ServiceLocator.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace Game {

GimmickBase::GimmickBase() = default;
GimmickBase::~GimmickBase() = default;

template <class F>
void GimmickBase::EachPart(F&& f) const
{
    // Parts destroyed on their own are skipped, not removed. The callback must not add to or
    // remove from _gimmickBehaviours, as that would invalidate this loop.
    for (const engine::Ref<GimmickBehaviour>& part : _gimmickBehaviours) {
        if (part.IsAlive()) {
            f(*part);
        }
    }
}

void GimmickBase::Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement)
{
    GimmickBehaviour::Initialize(reinforcement);
    for (const engine::Ref<CollisionEventHandlersBroadcast>& relay : _collisionEventHandlersBroadcasts) {
        if (relay.IsAlive()) {
            relay->OnTriggerEnterHandler.Subscribe(this, &GimmickBase::OnTriggerEnterHandler);
        }
    }
    // Without this object the gimmick cannot be damaged: both ApplyDamage versions return false
    // and AllowApplyDamage stays false.
    if (_useHitPoint) {
        _hitPointBehaviour = std::make_unique<HitPointBehaviour>(_initialHitPoint);
    }
    // The list must be complete before the next line, or parts found in the children or named only
    // in the break list would never be initialized.
    CollectGimmickBehaviours();
    EachPart([&](GimmickBehaviour& part) { part.Initialize(reinforcement); });
    _isInitialized = true;
}

void GimmickBase::CollectGimmickBehaviours()
{
    // Automatic search replaces a list set by hand instead of adding to it.
    if (_autoFindGimmickBehavioursInChildrenEnabled) {
        _gimmickBehaviours.clear();
        for (GimmickBehaviour* part : GetComponentsInChildren<GimmickBehaviour>()) {
            // This gimmick is a GimmickBehaviour too. If it were in its own list, each forwarded
            // call would call itself without end.
            if (part != this) {
                _gimmickBehaviours.emplace_back(part);
            }
        }
    }
    // Parts for the break are ordinary parts as well, so they are also initialized, stepped and
    // notified.
    _gimmickBehaviours.insert(_gimmickBehaviours.end(), _gimmickBehavioursWhenBreak.begin(),
                              _gimmickBehavioursWhenBreak.end());
    // Keeps the first occurrence of each part, so none is stepped twice and the order holds: parts
    // A, B with break parts B, C become A, B, C.
    std::vector<engine::Ref<GimmickBehaviour>> unique;
    for (const engine::Ref<GimmickBehaviour>& part : _gimmickBehaviours) {
        if (std::find(unique.begin(), unique.end(), part) == unique.end()) {
            unique.push_back(part);
        }
    }
    _gimmickBehaviours = std::move(unique);
}

void GimmickBase::Pause()
{
    EachPart([](GimmickBehaviour& part) { part.Pause(); });
}

void GimmickBase::Resume()
{
    EachPart([](GimmickBehaviour& part) { part.Resume(); });
}

void GimmickBase::ManualFixedUpdate()
{
    // Watched ahead of the early returns, so the watcher still receives the flag on steps after
    // the break.
    _onBrokenOnceFlagWatcher.Watch(_isBroken);
    if (_isDestroyed) {
        return;
    }
    // The countdown has to be checked before the _isBroken return below. Break is what starts it,
    // so after that return it would never advance.
    if (_autoDestroyTimer != nullptr && _autoDestroyTimer->ManualFixedUpdate()) {
        _autoDestroyTimer.reset();
        // Makes later fixed steps return at once, should the object still be stepped after the
        // destroy request.
        _isDestroyed = true;
        engine::Destroy(GetGameObject());
        return;
    }
    if (_isBroken) {
        return;
    }
    // Stepping goes from the last part to the first, the reverse of the notifications sent by
    // EachPart. With A, B, C, part C steps first.
    for (auto part = _gimmickBehaviours.rbegin(); part != _gimmickBehaviours.rend(); ++part) {
        if (part->IsAlive()) {
            (*part)->ManualFixedUpdate();
        }
    }
}

void GimmickBase::ManualUpdate()
{
    if (!_isBroken) {
        for (auto part = _gimmickBehaviours.rbegin(); part != _gimmickBehaviours.rend(); ++part) {
            if (part->IsAlive()) {
                (*part)->ManualUpdate();
            }
        }
    }
    // Outside the _isBroken check, so the pause between hit effects also runs out on a broken
    // gimmick.
    if (_waitHitEffectIntervalTimer != nullptr && _waitHitEffectIntervalTimer->ManualUpdate()) {
        _waitHitEffectIntervalTimer.reset();
    }
}

bool GimmickBase::ApplyDamage(double damage)
{
    if (_hitPointBehaviour == nullptr || !_hitPointBehaviour->ApplyDamage(damage)) {
        return false;
    }
    // Stored before OnHitPointZero, so overrides and listeners of the broken event can already
    // read it through DeadDamageData. A plain number leaves the other fields at their defaults.
    _deadDamageData = std::make_unique<DamageData>();
    _deadDamageData->Damage = damage;
    OnHitPointZero();
    return true;
}

bool GimmickBase::ApplyDamage(const DamageData& damageData)
{
    if (_hitPointBehaviour == nullptr || !_hitPointBehaviour->ApplyDamage(damageData.Damage)) {
        return false;
    }
    _deadDamageData = std::make_unique<DamageData>(damageData);
    // Passes the stored copy, so the override sees the same object that DeadDamageData returns.
    OnHitPointZero(*_deadDamageData);
    return true;
}

void GimmickBase::OnHitPointZero()
{
    if (_autoBreakWhenHitPointZero) {
        Break();
    }
}

// Forwards to the version without data, so a subclass that overrides only that one handles both
// kinds of damage.
void GimmickBase::OnHitPointZero(const DamageData& /*damageData*/) { OnHitPointZero(); }

double GimmickBase::CalcDamage(double damage) const
{
    // Level index 0 is used when the service locator or the save data is not available.
    int levelIndex = 0;
    if (const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
        locator.IsAlive()) {
        if (const engine::Ref<SaveDataModel> record = locator->Resolve<SaveDataModel>(); record.IsAlive()) {
            levelIndex = record->TotalLevelIndex;
        }
    }
    return CalcDamageInternal(damage, levelIndex);
}

double GimmickBase::CalcDamageInternal(double damage, int levelIndex) const
{
    const ReinforcementDataScriptableObject* table = _reinforcementDataScriptableObject.get();
    // With no table, or with its function switched off, the damage is not scaled by level, but it
    // still goes through the conversion below.
    const double result = table != nullptr && table->ReinforcementFunctionEnabled()
                              ? table->GetGimmickDamage(damage, levelIndex)
                              : damage;
    return Utilities::MathUtilities::ToFiniteOrMax(result);
}

void GimmickBase::StartAutoDestroyTimer()
{
    // Calling this again replaces the running timer, so the wait starts over.
    _autoDestroyTimer = std::make_unique<Utilities::Timer>(_autoDestroyDuration);
    _autoDestroyTimer->Start();
}

void GimmickBase::Break()
{
    if (_isBroken) {
        return;
    }
    Utilities::LoggerProxy::Log("[GimmickBase.Break] " + Name());
    // Sets _isBroken before anything is notified, so a part or listener that calls Break again
    // returns at the check above.
    GimmickBehaviour::Break();
    if (_autoDestroyEnabled) {
        StartAutoDestroyTimer();
    }
    EachPart([](GimmickBehaviour& part) { part.Break(); });
    // These parts were merged into the main list by Initialize, so they first get Break with the
    // others and then Execute. Listeners are told last, when the parts have already reacted.
    for (const engine::Ref<GimmickBehaviour>& part : _gimmickBehavioursWhenBreak) {
        if (part.IsAlive()) {
            part->Execute();
        }
    }
    _brokenHandler.Raise();
}

void GimmickBase::OnTriggerEnterHandler(engine::Collider* other, engine::Collider* own)
{
    if (other == nullptr) {
        return;
    }
    DestructibleVoxelParts* parts = nullptr;
    ActiveRagdoll::ActiveRagdollJoint* joint = nullptr;
    // Voxel parts are tried first, so an object that is both counts only as voxel parts. Objects
    // that are neither are ignored.
    if (DestructibleVoxelParts::TryGetComponentWithLayer(other->GetGameObject(), parts)) {
        HitVoxelParts(parts, other, own);
    } else if (ActiveRagdoll::ActiveRagdollJoint::TryGetComponent(other->GetGameObject(), joint)) {
        HitActiveRagdollJoint(joint, other, own);
    }
}

void GimmickBase::HitVoxelParts(DestructibleVoxelParts* parts, engine::Collider* /*other*/, engine::Collider* /*own*/)
{
    // A piece that is already destructed no longer counts as the fighter touching the gimmick.
    if (parts != nullptr && !parts->IsDestructed()) {
        HitCharacter(parts->WorldCenterPosition());
    }
}

void GimmickBase::HitActiveRagdollJoint(ActiveRagdoll::ActiveRagdollJoint* joint, engine::Collider* /*other*/,
                                        engine::Collider* /*own*/)
{
    if (joint != nullptr && !joint->IsBroken()) {
        HitCharacter(joint->WorldPosition());
    }
}

void GimmickBase::HitCharacter(const engine::Vector3& position)
{
    EachPart([](GimmickBehaviour& part) { part.HitCharacter(); });
    // An existing timer means the pause is still running. With the default 0.5 seconds, contacts
    // at 0, 0.2 and 0.6 seconds give effects at 0 and 0.6, provided an update has cleared the
    // timer in between, while the parts hear all three.
    if (_waitHitEffectIntervalTimer != nullptr) {
        return;
    }
    _waitHitEffectIntervalTimer = std::make_unique<Utilities::Timer>(_hitEffectInterval);
    _waitHitEffectIntervalTimer->Start();
    if (_hitParticleEnabled) {
        EmitHitParticle(position);
    }
    EachPart([](GimmickBehaviour& part) { part.ApplyHitEffect(); });
}

void GimmickBase::EmitHitParticle(const engine::Vector3& position) const
{
    if (!_hitParticleControllerPrefab.IsAlive()) {
        return;
    }
    Utilities::ParticleController* particle =
        engine::Instantiate(*_hitParticleControllerPrefab, PhysicsRoot::ResolveTransform());
    engine::Transform* transform = particle->GetTransform();
    transform->SetLocalPosition(engine::Vector3::zero);
    transform->SetLocalRotation(engine::Quaternion::identity);
    transform->SetLocalScale(engine::Vector3(_hitParticleScale, _hitParticleScale, _hitParticleScale));
    // No pointer to the new particle is kept here, so it is told to clean itself up before it
    // starts playing.
    particle->SetAutoDestroyOnStop();
    particle->Play(position);
}

bool GimmickBase::TryGetComponent(const engine::GameObject* gameObject, GimmickBase*& gimmick)
{
    // Cleared first, so the caller gets null when the object is null or has no GimmickBounds. The
    // marker must be on the object itself, while the gimmick may be on a parent.
    gimmick = nullptr;
    if (gameObject == nullptr || gameObject->GetComponent<GimmickBounds>() == nullptr) {
        return false;
    }
    return Utilities::GameObjectUtilities::TryGetComponentInParent(gameObject, gimmick, true);
}

engine::Transform* GimmickBase::LookAtTarget() const
{
    if (const engine::Rigidbody* body = _mainRigidbody.Get()) {
        return body->GetTransform();
    }
    // Can be null when neither a body nor a root is set, whereas AnchorPosition falls back to the
    // zero vector.
    return _rootTransform.Get();
}

engine::Vector3 GimmickBase::AnchorPosition() const
{
    if (const engine::Rigidbody* body = _mainRigidbody.Get()) {
        return body->Position();
    }
    const engine::Transform* root = _rootTransform.Get();
    return root != nullptr ? root->Position() : engine::Vector3::zero;
}

void GimmickBase::OnDestroy()
{
    // Mirrors the subscriptions made in Initialize, so a relay that outlives the gimmick does not
    // call into a dead object. A subclass that overrides OnDestroy has to call this one.
    for (const engine::Ref<CollisionEventHandlersBroadcast>& relay : _collisionEventHandlersBroadcasts) {
        if (relay.IsAlive()) {
            relay->OnTriggerEnterHandler.Unsubscribe(this, &GimmickBase::OnTriggerEnterHandler);
        }
    }
}

void GimmickBase::Fields(engine::FieldVisitor& v)
{
    // Brings in _isBroken from the base. Timers, current hit points and the fatal damage are not
    // visited, as they are created while running.
    GimmickBehaviour::Fields(v);
    v.Field("_mainRigidbody", _mainRigidbody);
    v.Field("_rootTransform", _rootTransform);
    v.Field("_collisionEventHandlersBroadcasts", _collisionEventHandlersBroadcasts);
    v.Field("_autoFindGimmickBehavioursInChildrenEnabled", _autoFindGimmickBehavioursInChildrenEnabled);
    v.Field("_gimmickBehaviours", _gimmickBehaviours);
    v.Field("_gimmickBehavioursWhenBreak", _gimmickBehavioursWhenBreak);
    v.Field("_needsLookAt", _needsLookAt);
    v.Field("_useHitPoint", _useHitPoint);
    v.Field("_initialHitPoint", _initialHitPoint);
    v.Field("_autoBreakWhenHitPointZero", _autoBreakWhenHitPointZero);
    v.Field("_hitEffectInterval", _hitEffectInterval);
    v.Field("_hitParticleEnabled", _hitParticleEnabled);
    v.Field("_hitParticleControllerPrefab", _hitParticleControllerPrefab);
    v.Field("_hitParticleScale", _hitParticleScale);
    v.Field("_autoDestroyEnabled", _autoDestroyEnabled);
    v.Field("_autoDestroyDuration", _autoDestroyDuration);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::GimmickBase);
