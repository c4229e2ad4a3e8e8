#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

// Stored as the user index of every Bullet object the world creates; its user pointer is the
// PhysicsBody or the PhysicsCollider it stands for.
enum class PhysicsObjectKind { Body = 1, Collider = 2 };

inline bool IsBodyObject(const btCollisionObject* object)
{
    return object->getUserIndex() == static_cast<int>(PhysicsObjectKind::Body);
}

} // namespace engine
