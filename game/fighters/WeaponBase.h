#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/behaviours/FracturedObjectsController.h"
#include "game/fighters/AttackingData.h"
#include "game/fighters/IWeapon.h"
#include "game/fighters/WeaponArgs.h"
#include "game/utilities/FlagWatcher/OnceFlagWatcher.h"
#include "game/utilities/GameObjectPool.h"

namespace engine {
class Collider;
class FixedJoint;
class GameObject;
class Material;
class MeshRenderer;
class Rigidbody;
class Transform;
} // namespace engine

namespace Utilities {
class ParticleController;
class TrailEmitter;
} // namespace Utilities

namespace Game {

class ExecutorBehaviour;
class PIDControllerAssistWeapon;

// What every weapon a fighter holds shares: the anchors and the joint that bind it to the
// ragdoll, optional breaking with a crack view and fractured pieces, hit particles, effect
// executors, the one contact record it reports with, its damage multiplier, the plane-keeping
// PID assist and a swing trail. The weapon manager initializes, steps and disposes of it.
class WeaponBase : public engine::Behaviour, public IWeapon {
public:
    // The record, the other collider, the own collider.
    engine::Event<AttackingData&, engine::Collider*, engine::Collider*> OnAttacked;

    WeaponBase();
    ~WeaponBase() override;

    engine::Vector3 GetPosition() const override;
    virtual void Initialize(const WeaponArgs& args);
    virtual void ManualFixedUpdate();
    // viewOffset is a world-space shift of the visual.
    virtual void ManualUpdate(const engine::Vector3& viewOffset);
    virtual void EmitHitParticle(const engine::Vector3& position);
    // True when this damage broke the weapon.
    virtual bool ApplyDamage(double damage, const engine::Vector3& hitPosition);
    virtual void Break(const engine::Vector3& hitPosition);
    virtual void AbortAttack() {}
    virtual void OnDeadCharacter() { _isCharacterDead = true; }
    virtual void SetAttackingBoundsEnabled(bool /*enabled*/) {}
    // The weapon's one record with SrcPosition at the move anchor; false without an anchor.
    virtual bool TryBuildAttackingData(AttackingData*& attackingData);

    void SetBreakableEnabled(bool flag) { _isBreakable = flag && _isBreakableSelf; }
    static void SetCrackRateToView(engine::Material& material, float crackRate);
    void SetDamageRateMultiplier(double multiplier) { _damageRateMultiplier = multiplier; }
    void TemporaryDisablePIDAssist();
    void OnBrokenJointHandler(ActiveRagdoll::ActiveRagdollJoint* joint);

    // The weapon owning a collider object marked as a weapon's: on it or its nearest ancestor.
    static bool TryGetComponentByCollisionObject(const engine::GameObject* gameObject, WeaponBase*& weapon);

    bool IsBroken() const { return _isBroken; }
    engine::FixedJoint* FixedJoint() const { return _fixedJoint.Get(); }
    engine::Transform* MoveAnchor() const { return _moveAnchor.Get(); }
    engine::Rigidbody* MoveAnchorRigidbody() const { return _moveAnchorRigidbody.Get(); }
    bool AllowHitStop() const { return _allowHitStop; }
    bool CanAttack() const { return _canAttack && _allowAttack && !_isBroken; }
    bool AllowAttack() const { return _allowAttack; }
    CharacterBase* OwnerCharacterBase() const { return _ownerCharacterBase.Get(); }
    engine::Vector3 AnchorPosition() const;
    bool NeedsAlwaysPoint() const { return _needsAlwaysPoint; }
    double HitPoint() const { return _hitPoint; }
    bool IsCharacterDead() const { return _isCharacterDead; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

    double _damageRateMultiplier = 1.0;

private:
    void BindConstraintJoint(const engine::Ref<ActiveRagdoll::ActiveRagdollJoint>& argsJoint);
    void TakeBreakableMaterials();
    static void CollectExecutors(const std::vector<engine::Ref<ExecutorBehaviour>>& prefabs,
                                 const std::vector<engine::Ref<ExecutorBehaviour>>& placed,
                                 std::vector<engine::Ref<ExecutorBehaviour>>& executors);
    void SetDelayedCollidersEnabled(bool enabled) const;

    engine::Ref<engine::Transform> _moveAnchor;
    engine::Ref<engine::Rigidbody> _moveAnchorRigidbody;
    engine::Ref<ActiveRagdoll::ActiveRagdollJoint> _constraintJoint;
    engine::Ref<engine::FixedJoint> _fixedJoint;
    engine::Ref<engine::Transform> _viewAnchor;
    bool _fixedJointBindEnabled = false;
    std::vector<engine::Ref<engine::Collider>> _delayActivateColliders;
    float _delayActivateCollidersInterval = 0.5f;
    engine::Ref<engine::GameObject> _defaultMeshRoot;
    engine::Ref<engine::GameObject> _fracturedObjectsRoot;
    bool _isBreakableSelf = false;
    double _initialHitPoint = 100.0;
    float _breakExplosionForce = 100.0f;
    float _breakExplosionRadius = 10.0f;
    std::vector<engine::Ref<engine::MeshRenderer>> _breakableMeshRenderers;
    // Authored data that nothing reads.
    engine::Ref<Utilities::ParticleController> _brokenParticlePrefab;
    float _brokenParticleScale = 1.0f;
    float _brokenParticleLocalOffsetToCameraRate = 0.1f;
    std::vector<engine::Ref<ExecutorBehaviour>> _onBrokenExecutorBehaviourPrefabs;
    std::vector<engine::Ref<ExecutorBehaviour>> _onBrokenExecutorBehavioursPlaced;
    engine::Ref<Utilities::ParticleController> _hitParticleControllerPrefab;
    bool _hitParticlePoolEnabled = false;
    int _hitParticlPoolNum = 5;
    bool _allowHitStop = false;
    std::vector<engine::Ref<ExecutorBehaviour>> _onHitEffectExecutorBehaviourPrefabs;
    std::vector<engine::Ref<ExecutorBehaviour>> _onHitEffectExecutorBehavioursPlaced;
    bool _needsAlwaysPoint = false;
    bool _pidControllerAssistEnabled = false;
    engine::Ref<PIDControllerAssistWeapon> _pidControllerAssist;
    engine::Ref<engine::Transform> _rotationAnchor;
    engine::Vector3 _rotationAnchorLocalEulerAngles;
    engine::Ref<Utilities::TrailEmitter> _trailEmitter;
    double _hitPoint = 100.0;

    std::unique_ptr<AttackingData> _cachedAttackingData;
    bool _isCharacterDead = false;
    engine::Ref<CharacterBase> _ownerCharacterBase;
    bool _allowAttack = true;
    std::unique_ptr<Utilities::GameObjectPool<Utilities::ParticleController>> _hitParticleControllerPool;
    bool _canAttack = true;
    bool _isBroken = false;
    bool _isBreakable = false;
    FracturedObjectsController _fracturedObjectsController;
    std::vector<std::shared_ptr<engine::Material>> _breakableMaterials;
    float _initializedFixedTime = 0.0f;
    Utilities::OnceFlagWatcher _activateCollidersOnceFlagWatcher;
    engine::Vector3 _initialViewLocalPosition;
    bool _isInitialized = false;
    std::vector<engine::Ref<ExecutorBehaviour>> _onBrokenExecutorBehaviours;
    std::vector<engine::Ref<ExecutorBehaviour>> _onHitEffectExecutorBehaviours;
};

} // namespace Game
