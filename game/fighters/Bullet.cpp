/*
 * Runs a projectile from launch to break-up. Initialize must come first: it subscribes to the
 * collision relay and creates the effect executors that Shoot and Break later run. In flight, the
 * fixed update turns the bullet along its velocity and steers it toward a chase target. Trigger
 * contacts are sorted into fighters, gimmicks, ragdoll joints and solid stage objects; a hit is
 * raised to listeners and then breaks the bullet, while a stage object only breaks it. Breaking
 * and destruction are separate, linked by flags and a timer.
 */
#include "game/fighters/Bullet.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/behaviours/ParticleController.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/behaviours/Sound/ExecutorBehaviour.h"
#include "game/fighters/CharacterBase.h"
#include "game/fighters/CharacterUtilities.h"
#include "game/fighters/GimmickBase.h"
#include "game/utilities/LayerUtilities.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/LayerManager.h"

namespace Game {

namespace {

// Below this speed the direction of travel is too unsteady to turn by, so the rotation is kept.
constexpr float kLookForwardMinSpeed = 0.1f;
constexpr float kLookForwardDistance = 1000.0f;

// Creates the executors under the physics root instead of the bullet, so they do not move with it.
// Empty prefab slots are skipped, and repeated calls append to the list.
void InstantiateExecutors(const std::vector<engine::Ref<ExecutorBehaviour>>& prefabs,
                          std::vector<engine::Ref<ExecutorBehaviour>>& executors)
{
    engine::Transform* physicsRoot = PhysicsRoot::ResolveTransform();
    for (const engine::Ref<ExecutorBehaviour>& prefab : prefabs) {
        if (prefab.IsAlive()) {
            ExecutorBehaviour* executor = engine::Instantiate(*prefab, physicsRoot);
            executor->Initialize();
            executors.emplace_back(executor);
        }
    }
}

// Executors live outside the bullet's hierarchy and may be destroyed before it, so each is checked
// before use.
template <class F>
void EachExecutor(const std::vector<engine::Ref<ExecutorBehaviour>>& executors, F&& f)
{
    for (const engine::Ref<ExecutorBehaviour>& executor : executors) {
        if (executor.IsAlive()) {
            f(*executor);
        }
    }
}

} // namespace

Bullet::Bullet() = default;
Bullet::~Bullet() = default;

// Call it once per bullet, before Shoot: a second call would add another set of executors.
void Bullet::Initialize(CharacterBase* owner, bool shootJointEnabled, engine::Transform* chaseTarget)
{
    _ownerCharacter = owner;
    _shootJointEnabled = shootJointEnabled;
    if (CollisionEventHandlersBroadcast* relay = _collisionEventHandlersBroadcast.Get()) {
        relay->OnTriggerEnterHandler.Subscribe(this, &Bullet::OnTriggerEnterHandler);
    }
    // Updater and target are set together, and only if chasing is enabled and a target was given;
    // otherwise the bullet flies unguided.
    if (_chasePIDEnabled && chaseTarget != nullptr) {
        _chasePIDUpdater = std::make_unique<PIDUtilities::PIDUpdater>();
        _chaseTargetTransform = chaseTarget;
    }
    InstantiateExecutors(_onShootExecutorBehaviourPrefabs, _onShootExecutorBehaviours);
    InstantiateExecutors(_onBrokenExecutorBehaviourPrefabs, _onBrokenExecutorBehaviours);
}

// The force is an impulse, so mass decides the resulting speed: an impulse of 10 on a mass of 2
// adds 5.
void Bullet::Shoot(const engine::Vector3& force)
{
    _shotTime = engine::Time::PhysicsTime();
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->AddForce(force, engine::ForceMode::Impulse);
    }
    LookForward();
    EachExecutor(_onShootExecutorBehaviours, [](ExecutorBehaviour& executor) { executor.Execute(); });
}

void Bullet::LookForward()
{
    const engine::Rigidbody* body = _rigidbody.Get();
    if (body == nullptr || body->Velocity().Magnitude() < kLookForwardMinSpeed) {
        return;
    }
    // Looks at a point far ahead on the flight path; only its direction matters.
    GetTransform()->LookAt(body->Position() + body->Velocity().Normalized() * kLookForwardDistance);
}

// Has to be driven every physics step. Steering needs a living target and body, so a target
// destroyed in flight ends the chase and the bullet keeps its motion.
void Bullet::ManualFixedUpdate()
{
    LookForward();
    const engine::Transform* target = _chaseTargetTransform.Get();
    if (_chasePIDUpdater != nullptr && target != nullptr && _rigidbody.IsAlive()) {
        _chasePIDUpdater->ManualFixedUpdate(_rigidbody->Position(), target->Position(), _chasePIDParameters.Kp,
                                            _chasePIDParameters.Ki, _chasePIDParameters.Kd, _rigidbody.Get());
    }
    EachExecutor(_onShootExecutorBehaviours, [](ExecutorBehaviour& executor) { executor.ManualFixedUpdate(); });
    EachExecutor(_onBrokenExecutorBehaviours, [](ExecutorBehaviour& executor) { executor.ManualFixedUpdate(); });
    // The timer exists only after StartDestroyTimer. Its end merely sets a flag; the bullet does
    // not destroy itself here.
    if (_needsDestroyTimer != nullptr && _needsDestroyTimer->ManualUpdate()) {
        _needsDestroy = true;
    }
}

void Bullet::ManualUpdate()
{
    EachExecutor(_onShootExecutorBehaviours, [](ExecutorBehaviour& executor) { executor.ManualUpdate(); });
    EachExecutor(_onBrokenExecutorBehaviours, [](ExecutorBehaviour& executor) { executor.ManualUpdate(); });
}

// Each call replaces the timer and so restarts the full duration.
void Bullet::StartDestroyTimer()
{
    _needsDestroyTimer = std::make_unique<Utilities::Timer>(_autoDestroyDuration);
    _needsDestroyTimer->Start();
}

// Plays the break effects and requests the destroy timer. The particle is a separate instance
// under the physics root, so it can outlast the bullet.
void Bullet::Break()
{
    if (_brokenParticleController.IsAlive()) {
        Utilities::ParticleController* particle =
            engine::Instantiate(*_brokenParticleController, PhysicsRoot::ResolveTransform());
        particle->GetTransform()->SetLocalPosition(engine::Vector3::zero);
        particle->GetTransform()->SetLocalRotation(engine::Quaternion::identity);
        // Set after the local reset: the world position has to win over the local zero.
        particle->GetTransform()->SetPosition(GetPosition());
        particle->SetAutoDestroyOnStop();
        particle->Play();
    }
    EachExecutor(_onBrokenExecutorBehaviours, [](ExecutorBehaviour& executor) { executor.Execute(); });
    // Only a request: the timer itself starts in StartDestroyTimer.
    _needsStartDestroyTimer = true;
}

// Prefers the body's position, which can differ from the transform's between physics steps.
engine::Vector3 Bullet::GetPosition() const
{
    const engine::Rigidbody* body = _rigidbody.Get();
    return body != nullptr ? body->Position() : GetTransform()->Position();
}

void Bullet::SetLookAt(const engine::Vector3& point) { GetTransform()->LookAt(point); }

// Moves both transform and body, so that GetPosition returns the new point at once.
void Bullet::SetPosition(const engine::Vector3& point)
{
    GetTransform()->SetPosition(point);
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetPosition(point);
    }
}

// Excludes the shooter, dead fighters and parts that belong to no fighter.
bool Bullet::IsTargetFighter(const CharacterBase* fighter) const
{
    return fighter != nullptr && fighter != _ownerCharacter.Get() && !fighter->IsDead();
}

// Sorts a contact by the first kind that matches, so the order matters: voxel parts and gimmicks
// are tested before the layer filter and can therefore be hit on other layers.
void Bullet::OnTriggerEnterHandler(engine::Collider* other, engine::Collider* own)
{
    // Once the destroy timer runs, contacts no longer count.
    if (IsStartedDestroyTimer() || other == nullptr) {
        return;
    }
    engine::GameObject* otherObject = other->GetGameObject();
    DestructibleVoxelParts* parts = nullptr;
    GimmickBase* gimmick = nullptr;
    ActiveRagdoll::ActiveRagdollJoint* joint = nullptr;
    if (DestructibleVoxelParts::TryGetComponentWithLayer(otherObject, parts)) {
        // Parts of the owner or of a dead fighter neither hit nor break the bullet; it flies on
        // through them.
        if (IsTargetFighter(CharacterUtilities::GetCharacterBaseByVoxelParts(parts))) {
            Hit(other, own);
        }
    } else if (GimmickBase::TryGetComponent(otherObject, gimmick)) {
        // Gimmicks take the hit whoever fired, as no owner check applies.
        Hit(other, own);
    } else if (!Utilities::LayerUtilities::IsLayerInLayerMask(otherObject->Layer(),
                                                              LayerManager::NameToMask("Default"))) {
        return;
    } else if (ActiveRagdoll::ActiveRagdollJoint::TryGetComponent(otherObject, joint)) {
        // With joint shooting off, a joint is passed through. It does not fall to the stage branch
        // below, which would break the bullet.
        if (_shootJointEnabled) {
            HitJointParts(*joint, other, own);
        }
    } else if (!other->IsTrigger()) {
        // A solid stage object.
        Break();
    }
}

// Converts a joint contact into one on the voxel parts nearest to it, so listeners receive the
// parts' collider instead of the joint's. If no parts or no valid fighter is found, the bullet
// flies on.
void Bullet::HitJointParts(const ActiveRagdoll::ActiveRagdollJoint& joint, engine::Collider* other,
                           engine::Collider* own)
{
    // Approximates the contact point from the two centres: (0, 0, 0) and (2, 0, 0) give (1, 0, 0).
    const engine::Vector3 midpoint = (other->GetTransform()->Position() + own->GetTransform()->Position()) * 0.5f;
    DestructibleVoxelParts* parts = nullptr;
    CharacterBase* fighter = nullptr;
    // The order matters: parts is read only after the pick succeeded, and the fighter is checked
    // only after its lookup.
    if (joint.TryPickNearestVoxelParts(midpoint, parts) &&
        CharacterUtilities::TryGetCharacterBaseByActiveRagdollJoint(&joint, fighter) && IsTargetFighter(fighter) &&
        parts->Collider() != nullptr) {
        Hit(parts->Collider(), own);
    }
}

// Listeners are told before Break, so they run ahead of the break effects and the timer request.
void Bullet::Hit(engine::Collider* other, engine::Collider* own)
{
    OnHit.Raise(this, other, own);
    Break();
}

// Undoes the subscription from Initialize, so the relay does not call a destroyed bullet. The
// relay may already be gone, hence the check.
void Bullet::OnDestroy()
{
    if (CollisionEventHandlersBroadcast* relay = _collisionEventHandlersBroadcast.Get()) {
        relay->OnTriggerEnterHandler.Unsubscribe(this, &Bullet::OnTriggerEnterHandler);
    }
}

void Bullet::Fields(engine::FieldVisitor& v)
{
    v.Field("_rigidbody", _rigidbody);
    v.Field("_viewObject", _viewObject);
    v.Field("_collisionEventHandlersBroadcast", _collisionEventHandlersBroadcast);
    v.Field("_brokenParticleController", _brokenParticleController);
    v.Field("_trailAnchor", _trailAnchor);
    v.Field("_trailParticleController", _trailParticleController);
    v.Field("_trailParticleExistsAfterDestroyed", _trailParticleExistsAfterDestroyed);
    v.Field("_chasePIDEnabled", _chasePIDEnabled);
    v.Field("_chasePIDParameters", _chasePIDParameters);
    v.Field("_damageValue", _damageValue);
    v.Field("_autoDestroyDuration", _autoDestroyDuration);
    v.Field("_spinForce", _spinForce);
    v.Field("_pushForce", _pushForce);
    v.Field("_impactForce", _impactForce);
    v.Field("_onShootExecutorBehaviourPrefabs", _onShootExecutorBehaviourPrefabs);
    v.Field("_onBrokenExecutorBehaviourPrefabs", _onBrokenExecutorBehaviourPrefabs);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::Bullet);
