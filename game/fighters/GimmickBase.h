#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/behaviours/DamageData.h"
#include "game/behaviours/HitPointBehaviour.h"
#include "game/fighters/GimmickBehaviour.h"
#include "game/utilities/FlagWatcher/OnceFlagWatcher.h"
#include "game/utilities/Timer.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine

namespace ActiveRagdoll {
class ActiveRagdollJoint;
}

namespace Utilities {
class ParticleController;
}

namespace Game {

class CollisionEventHandlersBroadcast;
class DestructibleVoxelParts;

// A stage gimmick: it steps and notifies its parts, may have hit points and break at zero,
// reacts to fighters touching it with rate-limited hit effects, and may destroy itself some
// time after breaking. The gimmick manager initializes and steps it.
class GimmickBase : public GimmickBehaviour {
public:
    using GimmickBehaviour::HitCharacter;

    GimmickBase();
    ~GimmickBase() override;

    void Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement) override;
    void Pause() override;
    void Resume() override;
    void ManualUpdate() override;
    void ManualFixedUpdate() override;
    void Break() override;

    // True when this damage emptied the hit points.
    virtual bool ApplyDamage(double damage);
    virtual bool ApplyDamage(const DamageData& damageData);
    virtual void OnHitPointZero();
    virtual void OnHitPointZero(const DamageData& damageData);
    virtual void OnTriggerEnterHandler(engine::Collider* other, engine::Collider* own);
    virtual void HitVoxelParts(DestructibleVoxelParts* parts, engine::Collider* other, engine::Collider* own);
    virtual void HitActiveRagdollJoint(ActiveRagdoll::ActiveRagdollJoint* joint, engine::Collider* other,
                                       engine::Collider* own);

    // The damage this gimmick deals, grown by the upgrade table with the player's progress.
    double CalcDamage(double damage) const;
    double CalcDamageInternal(double damage, int levelIndex) const;
    void StartAutoDestroyTimer();
    void StopAutoDestroyTimer() { _autoDestroyTimer.reset(); }
    // The parts hear every contact; the effects are rate-limited.
    void HitCharacter(const engine::Vector3& position);

    // True when the object is marked as a gimmick's and a gimmick sits on it or above it.
    static bool TryGetComponent(const engine::GameObject* gameObject, GimmickBase*& gimmick);

    bool NeedsLookAt() const { return _needsLookAt; }
    engine::Transform* LookAtTarget() const;
    bool AllowApplyDamage() const { return _hitPointBehaviour != nullptr && !_hitPointBehaviour->IsDead(); }
    engine::Vector3 AnchorPosition() const;
    bool OnBrokenFlag() const { return _onBrokenOnceFlagWatcher.IsFlagged(); }
    const DamageData* DeadDamageData() const { return _deadDamageData.get(); }
    bool IsBroken() const { return _isBroken; }
    engine::Event<>& BrokenHandler() { return _brokenHandler; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

    engine::Ref<engine::Rigidbody> _mainRigidbody;
    engine::Ref<engine::Transform> _rootTransform;
    std::vector<engine::Ref<CollisionEventHandlersBroadcast>> _collisionEventHandlersBroadcasts;
    bool _autoFindGimmickBehavioursInChildrenEnabled = false;
    std::vector<engine::Ref<GimmickBehaviour>> _gimmickBehaviours;
    std::vector<engine::Ref<GimmickBehaviour>> _gimmickBehavioursWhenBreak;
    bool _needsLookAt = false;
    bool _useHitPoint = false;
    double _initialHitPoint = 0.0;
    bool _autoBreakWhenHitPointZero = false;
    engine::Event<> _brokenHandler;
    float _hitEffectInterval = 0.5f;
    bool _hitParticleEnabled = false;
    engine::Ref<Utilities::ParticleController> _hitParticleControllerPrefab;
    float _hitParticleScale = 1.0f;
    bool _autoDestroyEnabled = false;
    float _autoDestroyDuration = 5.0f;

    bool _isInitialized = false;
    std::unique_ptr<Utilities::Timer> _autoDestroyTimer;
    std::unique_ptr<HitPointBehaviour> _hitPointBehaviour;
    Utilities::OnceFlagWatcher _onBrokenOnceFlagWatcher;
    std::unique_ptr<Utilities::Timer> _waitHitEffectIntervalTimer;
    bool _isDestroyed = false;
    std::unique_ptr<DamageData> _deadDamageData;

private:
    void CollectGimmickBehaviours();
    void EmitHitParticle(const engine::Vector3& position) const;
    // Every living part, in list order.
    template <class F>
    void EachPart(F&& f) const;
};

} // namespace Game
