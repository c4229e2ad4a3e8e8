#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/fighters/WeaponBase.h"

namespace engine {
class Collision;
}

namespace Game {

class CollisionEventHandlersBroadcast;
class StretchColliderController;
class WeaponTrailController;

// A weapon that reports every trigger entry of its contact colliders, and of its stretch
// collider when that is on, with its moving and standing damage; the fighter judges the hit.
class WeaponMeleeBase : public WeaponBase {
public:
    void Initialize(const WeaponArgs& args) override;
    void ManualFixedUpdate() override;
    void SetAttackingBoundsEnabled(bool enabled) override;
    bool TryBuildAttackingData(AttackingData*& attackingData) override;

    virtual void OnTriggerEnterHandler(engine::Collider* other, engine::Collider* own);
    virtual void OnCollisionEnterHandler(const engine::Collision& collision, engine::Collider* own);
    void OnHitStretchCollider(engine::Collider* other, engine::Collider* own);
    // The weapon argument is ignored.
    void TryAttack(WeaponBase* weapon, engine::Collider* other, engine::Collider* own);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    void InitializeStretchCollider(bool enabled);

    std::vector<engine::Ref<CollisionEventHandlersBroadcast>> _collisionEventHandlersBroadcasts;
    engine::Ref<CollisionEventHandlersBroadcast> _stretchCollisionEventHandlersBroadcast;
    engine::Ref<WeaponTrailController> _weaponTrailController;
    float _defaultDamageValue = 10.0f;
    float _attackingDamageValue = 20.0f;
    bool _selfStretchCollisionEnabled = false;
    engine::Ref<StretchColliderController> _stretchColliderController;
    bool _extendBoundsSelfEnabled = false;
    engine::Ref<engine::GameObject> _extendsBoundsObj;
    // Authored data that nothing reads.
    engine::Ref<CollisionEventHandlersBroadcast> _extendsBoundsCollisionEventHandlersBroadcast;

    bool _extendBoundsEnabled = false;
    std::vector<engine::Ref<CollisionEventHandlersBroadcast>> _attackingBoundsCollisionEventHandlersBroadcasts;
};

} // namespace Game
