/*
 * Damages a voxel part the bullet touches and then pushes its rigid body. Contacts arrive through
 * a relay that Awake subscribes to and OnDestroy leaves; without the relay no hit is handled.
 */
#include "game/voxel/MeshVoxelization/Bullet.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/DamageData.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace MeshVoxelization {

void Bullet::Awake()
{
    if (Game::CollisionEventHandlersBroadcast* relay = _collisionEventHandlersBroadcast.Get()) {
        relay->OnTriggerEnterHandler.Subscribe(this, &Bullet::OnTriggerEnterHandler);
    }
}

void Bullet::OnDestroy()
{
    if (Game::CollisionEventHandlersBroadcast* relay = _collisionEventHandlersBroadcast.Get()) {
        relay->OnTriggerEnterHandler.Unsubscribe(this, &Bullet::OnTriggerEnterHandler);
    }
}

void Bullet::OnTriggerEnterHandler(engine::Collider* other, engine::Collider* /*own*/)
{
    Game::DestructibleVoxelParts* part = nullptr;
    // The null test has to come first, since the tag lookup reads the collider's object. That
    // lookup also fills in part.
    if (other == nullptr ||
        !Game::DestructibleVoxelParts::TryGetComponentWithTag(other->GetGameObject(), _partsTagName, part)) {
        return;
    }
    // The collider's nearest point to the bullet's position serves as both the hit position and
    // the centre of the push.
    const engine::Vector3 hitPoint = other->ClosestPoint(GetTransform()->Position());
    Game::DamageData damageData;
    damageData.Damage = _damageValue;
    damageData.HitPosition = hitPoint;
    part->ApplyDamage(damageData);
    // Fetched after the damage, so the push acts on whatever body the part has by then; a part
    // without one only takes damage.
    if (engine::Rigidbody* body = part->Rigidbody()) {
        body->AddExplosionForce(_explosionForce, hitPoint, _explosionRadius);
    }
}

void Bullet::Fields(engine::FieldVisitor& v)
{
    v.Field("_collisionEventHandlersBroadcast", _collisionEventHandlersBroadcast);
    v.Field("_partsTagName", _partsTagName);
    v.Field("_damageValue", _damageValue);
    v.Field("_explosionForce", _explosionForce);
    v.Field("_explosionRadius", _explosionRadius);
}

} // namespace MeshVoxelization

PENMARROW_REGISTER_COMPONENT(MeshVoxelization::Bullet);
