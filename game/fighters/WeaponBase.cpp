/*
 * Carries a weapon from setup through its updates to damage and breaking. Initialize takes the
 * owner, joint and switches, gathers the materials and effect executors, and turns the delayed
 * colliders off; ManualFixedUpdate turns them on after the interval, while ManualUpdate handles
 * the view and trail. ApplyDamage lowers the hit points, shows the loss as cracks and calls Break
 * when none are left. TryBuildAttackingData hands out one cached record filled from what
 * Initialize gathered, so Initialize has to come first.
 */
#include "game/fighters/WeaponBase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/behaviours/ParticleController.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/behaviours/Sound/ExecutorBehaviour.h"
#include "game/behaviours/TrailEmitter.h"
#include "game/fighters/CharacterBase.h"
#include "game/fighters/PIDControllerAssistWeapon.h"
#include "game/fighters/WeaponCollisionObject.h"
#include "game/utilities/GameObjectUtilities.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"

namespace Game {

namespace {

// Material property driven from 0 at full hit points to 1 when they reach zero.
constexpr const char* CRACK_RATE = "_CrackRate";

} // namespace

WeaponBase::WeaponBase() = default;
WeaponBase::~WeaponBase() = default;

// Gives the rigidbody's position, where AnchorPosition gives the transform's. Each needs its own
// reference to be alive.
engine::Vector3 WeaponBase::GetPosition() const
{
    return _moveAnchorRigidbody->Position();
}

engine::Vector3 WeaponBase::AnchorPosition() const
{
    return _moveAnchor->Position();
}

void WeaponBase::Initialize(const WeaponArgs& args)
{
    _ownerCharacterBase = args.OwnerCharacterBase;
    _damageRateMultiplier = args.DamageRateMultiplier;
    if (_viewAnchor.IsAlive()) {
        // Kept as the fixed base for ManualUpdate, which adds the current offset to it on each
        // call.
        _initialViewLocalPosition = _viewAnchor->LocalPosition();
    }
    if (_rotationAnchor.IsAlive()) {
        _rotationAnchor->SetLocalRotation(engine::Quaternion::Euler(
            _rotationAnchorLocalEulerAngles.x, _rotationAnchorLocalEulerAngles.y, _rotationAnchorLocalEulerAngles.z));
    }
    SetBreakableEnabled(args.BreakableEnabled);
    BindConstraintJoint(args.ConstraintJoint);
    _allowAttack = args.AllowAttack;
    engine::Transform* physicsRoot = PhysicsRoot::ResolveTransform();
    if (_hitParticlePoolEnabled && _hitParticleControllerPrefab.IsAlive()) {
        // With the pool, hit particles are reused under the physics root; without it,
        // EmitHitParticle creates one for each hit.
        _hitParticleControllerPool = std::make_unique<Utilities::GameObjectPool<Utilities::ParticleController>>(
            _hitParticleControllerPrefab, _hitParticlPoolNum, physicsRoot);
    }
    _hitPoint = _initialHitPoint;
    // The delay of the colliders switched off on the next line is counted from this moment.
    _initializedFixedTime = engine::Time::PhysicsTime();
    SetDelayedCollidersEnabled(false);
    if (_fracturedObjectsRoot.IsAlive()) {
        // The pieces are set up and then hidden, to stay so until Break swaps them with the
        // default mesh.
        _fracturedObjectsController.Initialize(_fracturedObjectsRoot.Get(), false);
        _fracturedObjectsRoot->SetActive(false);
    }
    TakeBreakableMaterials();
    if (_trailEmitter.IsAlive()) {
        _trailEmitter->Initialize(physicsRoot);
    }
    CollectExecutors(_onBrokenExecutorBehaviourPrefabs, _onBrokenExecutorBehavioursPlaced,
                     _onBrokenExecutorBehaviours);
    CollectExecutors(_onHitEffectExecutorBehaviourPrefabs, _onHitEffectExecutorBehavioursPlaced,
                     _onHitEffectExecutorBehaviours);
    if (_pidControllerAssistEnabled && _pidControllerAssist.IsAlive()) {
        _pidControllerAssist->Initialize();
    }
    // Until this is set ManualUpdate does nothing, since it would otherwise place the view from a
    // base position that has not been recorded.
    _isInitialized = true;
}

// A joint passed in the args replaces the one from the fields. The result is stored in
// _constraintJoint, which OnDestroy later uses to unsubscribe from the same joint. With no live
// joint, nothing is connected or subscribed.
void WeaponBase::BindConstraintJoint(const engine::Ref<ActiveRagdoll::ActiveRagdollJoint>& argsJoint)
{
    if (argsJoint.IsSet()) {
        _constraintJoint = argsJoint;
    }
    ActiveRagdoll::ActiveRagdollJoint* joint = _constraintJoint.Get();
    if (joint == nullptr) {
        return;
    }
    // Connecting the fixed joint is optional, but the break subscription below is made either way,
    // because losing the joint ends the weapon's ability to attack.
    if (_fixedJoint.IsAlive() && _fixedJointBindEnabled) {
        _fixedJoint->SetConnectedBody(joint->Rigidbody());
    }
    joint->OnBroken.Subscribe(this, &WeaponBase::OnBrokenJointHandler);
}

// Starts every usable material without cracks and collects it for ApplyDamage. Dead renderers and
// null materials are left out here, so ApplyDamage can dereference the entries without testing
// them.
void WeaponBase::TakeBreakableMaterials()
{
    for (const engine::Ref<engine::MeshRenderer>& renderer : _breakableMeshRenderers) {
        if (!renderer.IsAlive()) {
            continue;
        }
        std::shared_ptr<engine::Material> material = renderer->GetMaterial();
        if (material == nullptr) {
            continue;
        }
        SetCrackRateToView(*material, 0.0f);
        _breakableMaterials.push_back(std::move(material));
    }
}

// Merges two sources into one list: prefabs are instantiated under the physics root, and placed
// objects are used as they stand. Dead references are skipped in both.
void WeaponBase::CollectExecutors(const std::vector<engine::Ref<ExecutorBehaviour>>& prefabs,
                                  const std::vector<engine::Ref<ExecutorBehaviour>>& placed,
                                  std::vector<engine::Ref<ExecutorBehaviour>>& executors)
{
    engine::Transform* physicsRoot = PhysicsRoot::ResolveTransform();
    for (const engine::Ref<ExecutorBehaviour>& prefab : prefabs) {
        if (prefab.IsAlive()) {
            executors.emplace_back(engine::Instantiate(*prefab, physicsRoot));
        }
    }
    for (const engine::Ref<ExecutorBehaviour>& executor : placed) {
        if (executor.IsAlive()) {
            executors.push_back(executor);
        }
    }
    // Runs over the whole list, including entries present before the call, so the list should come
    // in empty to have each executor initialized once.
    for (const engine::Ref<ExecutorBehaviour>& executor : executors) {
        executor->Initialize();
    }
}

void WeaponBase::SetDelayedCollidersEnabled(bool enabled) const
{
    for (const engine::Ref<engine::Collider>& collider : _delayActivateColliders) {
        if (collider.IsAlive()) {
            collider->SetEnabled(enabled);
        }
    }
}

void WeaponBase::ManualFixedUpdate()
{
    // The comparison is strict: starting at time 10 with an interval of 0.5, it is still false at
    // 10.5 and true just after.
    _activateCollidersOnceFlagWatcher.Watch(_delayActivateCollidersInterval <
                                            engine::Time::PhysicsTime() - _initializedFixedTime);
    if (_activateCollidersOnceFlagWatcher.IsFlagged()) {
        SetDelayedCollidersEnabled(true);
    }
    if (_pidControllerAssistEnabled && _pidControllerAssist.IsAlive()) {
        _pidControllerAssist->ManualFixedUpdate();
    }
}

void WeaponBase::ManualUpdate(const engine::Vector3& viewOffset)
{
    if (!_isInitialized) {
        return;
    }
    if (engine::Transform* viewAnchor = _viewAnchor.Get()) {
        // The offset comes in along the world axes. MultiplyVector applies rotation and scale but
        // no translation, which suits an offset rather than a point. Adding to the recorded
        // position, not the current one, keeps offsets from piling up frame after frame.
        viewAnchor->SetLocalPosition(_initialViewLocalPosition +
                                     viewAnchor->WorldToLocalMatrix().MultiplyVector(viewOffset));
    }
    if (_trailEmitter.IsAlive()) {
        _trailEmitter->ManualUpdate();
    }
}

// Takes a particle from the pool if there is one, otherwise creates it from the prefab. With
// neither, nothing is played.
void WeaponBase::EmitHitParticle(const engine::Vector3& position)
{
    engine::Ref<Utilities::ParticleController> particle;
    if (_hitParticleControllerPool != nullptr) {
        particle = _hitParticleControllerPool->PickObject();
    } else if (_hitParticleControllerPrefab.IsAlive()) {
        engine::Transform* parent = PhysicsRoot::ResolveTransform();
        // The physics root is the preferred parent; this weapon's transform stands in when there
        // is none.
        particle = engine::Instantiate(*_hitParticleControllerPrefab, parent != nullptr ? parent : GetTransform());
        // No pool takes this particle back, so it has to remove itself when it stops.
        particle->SetAutoDestroyOnStop();
    }
    if (particle.IsAlive()) {
        particle->Play(position);
    }
}

// Returns true only from the call that breaks the weapon. Negative damage, an unbreakable weapon
// and one already broken all give false and change nothing, while zero damage is accepted. With
// 100 initial hit points, 30 damage leaves 70, shows a crack rate of 0.3 and returns false;
// another 70 leaves 0, shows 1.0, breaks the weapon and returns true.
bool WeaponBase::ApplyDamage(double damage, const engine::Vector3& hitPosition)
{
    if (damage < 0.0 || !_isBreakable || _isBroken) {
        return false;
    }
    _hitPoint -= damage;
    const auto crackRate = static_cast<float>(1.0 - _hitPoint / _initialHitPoint);
    for (const std::shared_ptr<engine::Material>& material : _breakableMaterials) {
        SetCrackRateToView(*material, crackRate);
    }
    if (_hitPoint > 0.0) {
        return false;
    }
    Break(hitPosition);
    return true;
}

// Breaks the weapon whatever hit points remain, provided it is breakable. The broken flag makes
// later ApplyDamage calls return early.
void WeaponBase::Break(const engine::Vector3& hitPosition)
{
    if (!_isBreakable) {
        return;
    }
    _isBroken = true;
    if (_defaultMeshRoot.IsAlive()) {
        _defaultMeshRoot->SetActive(false);
    }
    if (_fracturedObjectsRoot.IsAlive()) {
        // The pieces are activated before the explosion below, as inactive bodies would not take
        // its impulse.
        _fracturedObjectsRoot->SetActive(true);
    }
    _fracturedObjectsController.Explosion(_breakExplosionForce, hitPosition, _breakExplosionRadius,
                                          engine::ForceMode::Impulse, true);
    for (const engine::Ref<ExecutorBehaviour>& executor : _onBrokenExecutorBehaviours) {
        if (executor.IsAlive()) {
            executor->Execute();
        }
    }
}

// On success the pointer refers to a record this weapon owns and reuses, so callers must not
// delete it or hold it beyond the weapon's life. A later call updates that same record. Without a
// live move anchor the result is false and the pointer null.
bool WeaponBase::TryBuildAttackingData(AttackingData*& attackingData)
{
    attackingData = nullptr;
    engine::Transform* moveAnchor = _moveAnchor.Get();
    if (moveAnchor == nullptr) {
        return false;
    }
    // These entries are filled on the first call only, so that call must come after Initialize has
    // set the owner and the hit executors.
    if (_cachedAttackingData == nullptr) {
        _cachedAttackingData = std::make_unique<AttackingData>();
        _cachedAttackingData->WeaponBase = this;
        _cachedAttackingData->OnHitEffectExecutorBehaviours = _onHitEffectExecutorBehaviours;
        _cachedAttackingData->AllowHitStop = _allowHitStop;
        _cachedAttackingData->MoveAnchor = _moveAnchor;
        _cachedAttackingData->OwnerCharacterBase = _ownerCharacterBase;
    }
    // Refreshed on each call because the anchor moves between attacks.
    _cachedAttackingData->SrcPosition = moveAnchor->Position();
    attackingData = _cachedAttackingData.get();
    return true;
}

void WeaponBase::SetCrackRateToView(engine::Material& material, float crackRate)
{
    material.SetFloat(CRACK_RATE, crackRate);
}

void WeaponBase::TemporaryDisablePIDAssist()
{
    // The same condition guards Initialize and ManualFixedUpdate, so an assist that is switched
    // off is not touched here either.
    if (_pidControllerAssistEnabled && _pidControllerAssist.IsAlive()) {
        _pidControllerAssist->BeginTemporaryDisableUpdate();
    }
}

void WeaponBase::OnBrokenJointHandler(ActiveRagdoll::ActiveRagdollJoint* /*joint*/)
{
    // This is separate from _allowAttack, the permission taken from the args.
    _canAttack = false;
}

// The object itself must carry a WeaponCollisionObject; only then is the weapon looked up through
// its parents. Other objects below a weapon therefore do not count as hits on it, and weapon is
// null for them.
bool WeaponBase::TryGetComponentByCollisionObject(const engine::GameObject* gameObject, WeaponBase*& weapon)
{
    weapon = nullptr;
    if (gameObject == nullptr || gameObject->GetComponent<WeaponCollisionObject>() == nullptr) {
        return false;
    }
    return Utilities::GameObjectUtilities::TryGetComponentInParent(gameObject, weapon, true);
}

void WeaponBase::OnDestroy()
{
    // The joint is a separate object that may outlive the weapon, and raising OnBroken would then
    // call into a destroyed handler.
    if (ActiveRagdoll::ActiveRagdollJoint* joint = _constraintJoint.Get()) {
        joint->OnBroken.Unsubscribe(this, &WeaponBase::OnBrokenJointHandler);
    }
}

void WeaponBase::Fields(engine::FieldVisitor& v)
{
    v.Field("_moveAnchor", _moveAnchor);
    v.Field("_moveAnchorRigidbody", _moveAnchorRigidbody);
    v.Field("_constraintJoint", _constraintJoint);
    v.Field("_fixedJoint", _fixedJoint);
    v.Field("_viewAnchor", _viewAnchor);
    v.Field("_fixedJointBindEnabled", _fixedJointBindEnabled);
    v.Field("_delayActivateColliders", _delayActivateColliders);
    v.Field("_delayActivateCollidersInterval", _delayActivateCollidersInterval);
    v.Field("_defaultMeshRoot", _defaultMeshRoot);
    v.Field("_fracturedObjectsRoot", _fracturedObjectsRoot);
    v.Field("_isBreakableSelf", _isBreakableSelf);
    v.Field("_initialHitPoint", _initialHitPoint);
    v.Field("_breakExplosionForce", _breakExplosionForce);
    v.Field("_breakExplosionRadius", _breakExplosionRadius);
    v.Field("_breakableMeshRenderers", _breakableMeshRenderers);
    v.Field("_brokenParticlePrefab", _brokenParticlePrefab);
    v.Field("_brokenParticleScale", _brokenParticleScale);
    v.Field("_brokenParticleLocalOffsetToCameraRate", _brokenParticleLocalOffsetToCameraRate);
    v.Field("_onBrokenExecutorBehaviourPrefabs", _onBrokenExecutorBehaviourPrefabs);
    v.Field("_onBrokenExecutorBehavioursPlaced", _onBrokenExecutorBehavioursPlaced);
    v.Field("_hitParticleControllerPrefab", _hitParticleControllerPrefab);
    v.Field("_hitParticlePoolEnabled", _hitParticlePoolEnabled);
    v.Field("_hitParticlPoolNum", _hitParticlPoolNum);
    v.Field("_allowHitStop", _allowHitStop);
    v.Field("_onHitEffectExecutorBehaviourPrefabs", _onHitEffectExecutorBehaviourPrefabs);
    v.Field("_onHitEffectExecutorBehavioursPlaced", _onHitEffectExecutorBehavioursPlaced);
    v.Field("_needsAlwaysPoint", _needsAlwaysPoint);
    v.Field("_pidControllerAssistEnabled", _pidControllerAssistEnabled);
    v.Field("_pidControllerAssist", _pidControllerAssist);
    v.Field("_rotationAnchor", _rotationAnchor);
    v.Field("_rotationAnchorLocalEulerAngles", _rotationAnchorLocalEulerAngles);
    v.Field("_trailEmitter", _trailEmitter);
    // Initialize overwrites this with _initialHitPoint, so a value loaded before it does not last.
    v.Field("_hitPoint", _hitPoint);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::WeaponBase);
