/*
 * Passes a pair on when both objects accept each other and at least one counts as awake.
 */
#include "engine/physics/PhysicsDispatcher.h"

#include "engine/physics/PhysicsObjectKind.h"

namespace engine {

namespace {

bool IsAwake(const btCollisionObject* object)
{
    // The activation state is asked of bodies only, because a collider's own object is kept in the
    // sleeping state.
    return !IsBodyObject(object) || object->isActive();
}

} // namespace

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {}

bool PhysicsDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b)
{
    return a->checkCollideWith(b) && b->checkCollideWith(a) && (IsAwake(a) || IsAwake(b));
}

} // namespace engine
