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

// Held in the third user index of the engine's own objects: Bullet's contact hooks are
// process-wide and see other users' objects too.
inline constexpr int kEngineObjectMark = 0x506d7277;

inline void MarkEngineObject(btCollisionObject& object, PhysicsObjectKind kind, void* owner)
{
    object.setUserIndex(static_cast<int>(kind));
    object.setUserIndex3(kEngineObjectMark);
    object.setUserPointer(owner);
}

inline bool IsEngineObject(const btCollisionObject* object)
{
    return object->getUserIndex3() == kEngineObjectMark;
}

} // namespace engine
