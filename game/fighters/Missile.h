#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/fighters/IWeapon.h"
#include "game/utilities/Timer.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class TrailRenderer;
} // namespace engine

namespace Utilities {
class ParticleController;
}

namespace Game {

class CollisionEventHandlersBroadcast;

// A fused projectile that explodes on the first fighter, gimmick or stage object it touches
// once its fuse is live. Its owner initializes and launches it, steps it, starts its destroy
// timer when it asks and destroys it when it reports so.
class Missile : public engine::Behaviour, public IWeapon {
public:
    // The missile, the other collider, the own collider.
    engine::Event<Missile*, engine::Collider*, engine::Collider*> OnHit;

    Missile();
    ~Missile() override;

    void Initialize();
    void ManualFixedUpdate();
    void SetPosition(const engine::Vector3& point);
    // An impulse on the body.
    void Launch(const engine::Vector3& force);
    void StartDestroyTimer();
    engine::Vector3 GetPosition() const override;
    void OnTriggerEnterHandler(engine::Collider* other, engine::Collider* own);
    void Explode();

    bool NeedsDestroy() const { return _needsDestroy; }
    bool NeedsStartDestroyTimer() const { return _needsStartDestroyTimer; }
    bool IsStartedDestroyTimer() const { return _needsDestroyTimer != nullptr; }
    bool IsFuseActive() const { return _isFuseActive; }
    float DamageValue() const { return _damageValue; }
    float ImpactForce() const { return _impactForce; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    void HitAndExplode(engine::Collider* other, engine::Collider* own);

    // Authored data that nothing reads.
    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::Ref<Utilities::ParticleController> _explosionParticleController;
    engine::Ref<CollisionEventHandlersBroadcast> _collisionEventHandlersBroadcast;
    engine::Ref<engine::Rigidbody> _rigidbody;
    // Authored data that nothing reads.
    engine::Ref<engine::GameObject> _viewObject;
    float _damageValue = 50.0f;
    float _autoDestroyDurationWhenExploded = 0.2f;
    float _impactForce = 100.0f;
    float _fuseDelay = 1.0f;
    std::string _voxelPartsTagName = "Untagged";

    bool _needsStartDestroyTimer = false;
    bool _needsDestroy = false;
    std::unique_ptr<Utilities::Timer> _fuseTimer;
    bool _isFuseActive = false;
    std::unique_ptr<Utilities::Timer> _needsDestroyTimer;
};

} // namespace Game
