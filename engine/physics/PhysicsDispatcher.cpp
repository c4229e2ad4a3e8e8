#include "engine/physics/PhysicsDispatcher.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsObjectKind.h"

namespace engine {

namespace {

bool IsBody(const btCollisionObject* object)
{
    return object->getUserIndex() == static_cast<int>(PhysicsObjectKind::Body);
}

// Objects of colliders without a body of their own never sleep in our sense: a static trigger
// must keep seeing what rests in it.
bool IsAwake(const btCollisionObject* object)
{
    return !IsBody(object) || object->isActive();
}

// The body an object belongs to: itself, or the body its trigger collider rides on.
const void* OwningBody(const btCollisionObject* object)
{
    if (IsBody(object)) {
        return object->getUserPointer();
    }
    const auto* collider = static_cast<const PhysicsCollider*>(object->getUserPointer());
    return collider->AttachedBodyObject();
}

} // namespace

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {}

bool PhysicsDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b)
{
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) {
        return false;
    }
    if (!IsBody(a) && !IsBody(b) && a->hasContactResponse() && b->hasContactResponse()) {
        return false;
    }
    const void* bodyA = OwningBody(a);
    if (bodyA != nullptr && bodyA == OwningBody(b)) {
        return false;
    }
    return IsAwake(a) || IsAwake(b);
}

} // namespace engine
