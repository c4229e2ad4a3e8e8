/*
 * Decides for Bullet's broadphase whether two objects may pair, by three tests in turn: groups and
 * masks must agree in both directions, two solids that are not bodies are refused, and so are two
 * objects with the same owning body.
 */
#include "engine/physics/PhysicsPairFilter.h"

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsObjectKind.h"

namespace engine {

namespace {

// The body an object belongs to: itself, or the body its trigger collider rides on.
const void* OwningBody(const btCollisionObject* object)
{
    if (IsBodyObject(object)) {
        return object->getUserPointer();
    }
    return static_cast<const PhysicsCollider*>(object->getUserPointer())->AttachedBodyObject();
}

} // namespace

bool PhysicsPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const
{
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
        return false;
    }
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (!IsBodyObject(objectA) && !IsBodyObject(objectB) && objectA->hasContactResponse() &&
        objectB->hasContactResponse()) {
        return false;
    }
    const void* body = OwningBody(objectA);
    // The null test comes first because two triggers without a body both yield null, and they may
    // still pair.
    return body == nullptr || body != OwningBody(objectB);
}

} // namespace engine
