#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/behaviours/PID/PIDParameters.h"
#include "game/behaviours/PID/PIDUpdater.h"
#include "game/fighters/IWeapon.h"
#include "game/utilities/Timer.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine

namespace Utilities {
class ParticleController;
}

namespace ActiveRagdoll {
class ActiveRagdollJoint;
}

namespace Game {

class CharacterBase;
class CollisionEventHandlersBroadcast;
class ExecutorBehaviour;

// A gun's projectile: it flies from its shot impulse, may home in on its target, reports its
// first valid contact to its gun and breaks; its gun steps it and destroys it a set time later.
class Bullet : public engine::Behaviour, public IWeapon {
public:
    // The bullet, the other collider, the own collider.
    engine::Event<Bullet*, engine::Collider*, engine::Collider*> OnHit;

    Bullet();
    ~Bullet() override;

    void Initialize(CharacterBase* owner, bool shootJointEnabled, engine::Transform* chaseTarget);
    void Shoot(const engine::Vector3& force);
    void ManualFixedUpdate();
    void ManualUpdate();
    void StartDestroyTimer();
    void Break();
    engine::Vector3 GetPosition() const override;
    void LookForward();
    void SetLookAt(const engine::Vector3& point);
    void SetPosition(const engine::Vector3& point);
    void OnTriggerEnterHandler(engine::Collider* other, engine::Collider* own);

    bool NeedsDestroy() const { return _needsDestroy; }
    bool NeedsStartDestroyTimer() const { return _needsStartDestroyTimer; }
    bool IsStartedDestroyTimer() const { return _needsDestroyTimer != nullptr; }
    float DamageValue() const { return _damageValue; }
    float PushForce() const { return _pushForce; }
    float ImpactForce() const { return _impactForce; }
    engine::Transform* TrailAnchor() const { return _trailAnchor.Get(); }
    Utilities::ParticleController* TrailParticleController() const { return _trailParticleController.Get(); }
    bool TrailParticleExistsAfterDestroyed() const { return _trailParticleExistsAfterDestroyed; }
    // The physics time of the shot.
    float ShotTime() const { return _shotTime; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    // Whether a contact with this part's collider counts: a living fighter's, not the owner's.
    bool IsTargetFighter(const CharacterBase* fighter) const;
    // The joint's living part nearest to the contact stands in for it.
    void HitJointParts(const ActiveRagdoll::ActiveRagdollJoint& joint, engine::Collider* other, engine::Collider* own);
    void Hit(engine::Collider* other, engine::Collider* own);

    engine::Ref<engine::Rigidbody> _rigidbody;
    // Authored data that nothing reads.
    engine::Ref<engine::GameObject> _viewObject;
    engine::Ref<CollisionEventHandlersBroadcast> _collisionEventHandlersBroadcast;
    engine::Ref<Utilities::ParticleController> _brokenParticleController;
    engine::Ref<engine::Transform> _trailAnchor;
    engine::Ref<Utilities::ParticleController> _trailParticleController;
    bool _trailParticleExistsAfterDestroyed = false;
    bool _chasePIDEnabled = false;
    PIDUtilities::PIDParameters _chasePIDParameters;
    float _damageValue = 10.0f;
    float _autoDestroyDuration = 0.0f;
    // Authored data that nothing reads.
    float _spinForce = 10.0f;
    float _pushForce = 10.0f;
    float _impactForce = 0.0f;
    std::vector<engine::Ref<ExecutorBehaviour>> _onShootExecutorBehaviourPrefabs;
    std::vector<engine::Ref<ExecutorBehaviour>> _onBrokenExecutorBehaviourPrefabs;

    bool _needsStartDestroyTimer = false;
    bool _needsDestroy = false;
    std::unique_ptr<Utilities::Timer> _needsDestroyTimer;
    engine::Ref<CharacterBase> _ownerCharacter;
    std::unique_ptr<PIDUtilities::PIDUpdater> _chasePIDUpdater;
    engine::Ref<engine::Transform> _chaseTargetTransform;
    bool _shootJointEnabled = false;
    std::vector<engine::Ref<ExecutorBehaviour>> _onShootExecutorBehaviours;
    std::vector<engine::Ref<ExecutorBehaviour>> _onBrokenExecutorBehaviours;
    float _shotTime = 0.0f;
};

} // namespace Game
