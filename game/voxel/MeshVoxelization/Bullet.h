#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"

namespace MeshVoxelization {

// A test projectile: it damages the voxel parts carrying its tag that it flies into and
// pushes those that already move as rigid bodies.
class Bullet : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTriggerEnterHandler(engine::Collider* other, engine::Collider* own);

    engine::Ref<Game::CollisionEventHandlersBroadcast> _collisionEventHandlersBroadcast;
    std::string _partsTagName = "Untagged";
    float _damageValue = 0.0f;
    float _explosionForce = 200.0f;
    float _explosionRadius = 10.0f;
};

} // namespace MeshVoxelization
