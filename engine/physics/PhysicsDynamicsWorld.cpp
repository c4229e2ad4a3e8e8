/*
 * Moves awake dynamic bodies to their predicted poses and stops fast ones at the first solid
 * object in their way. A body that moves farther in the step than its own threshold is swept as a
 * sphere by SweptFraction, with SweepBlocker deciding which objects count. The body is then
 * integrated over just the free fraction of the step.
 */
#include "engine/physics/PhysicsDynamicsWorld.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {

namespace {

// The nearest solid object in the way of a moving body, other than itself.
class SweepBlocker : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepBlocker(btCollisionObject& mover, const btVector3& from, const btVector3& to, btDispatcher& dispatcher,
                 btScalar allowedPenetration)
        : ClosestConvexResultCallback(from, to), mover_(mover), dispatcher_(dispatcher),
          allowedPenetration_(allowedPenetration)
    {
        // The sweep takes over the mover's own filter, so the mover must be registered in the
        // world and have a broadphase handle.
        m_collisionFilterGroup = mover.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = mover.getBroadphaseHandle()->m_collisionFilterMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The dispatcher is asked too, so that what the body would not collide with, or would get
        // no response from, cannot stop it.
        return other != &mover_ && ClosestConvexResultCallback::needsCollision(proxy) &&
               dispatcher_.needsCollision(&mover_, other) && dispatcher_.needsResponse(&mover_, other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        if (result.m_hitCollisionObject == &mover_ || !result.m_hitCollisionObject->hasContactResponse()) {
            // Returning without calling the base leaves the closest hit as it was, so objects
            // farther along can still block.
            return 1.0f;
        }
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Moving away from (or along) the surface is not blocked by it.
        if ((m_convexToWorld - m_convexFromWorld).dot(normal) >= -allowedPenetration_) {
            return 1.0f;
        }
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    btCollisionObject& mover_;
    btDispatcher& dispatcher_;
    btScalar allowedPenetration_;
};

} // namespace

void PhysicsDynamicsWorld::integrateTransforms(btScalar timeStep)
{
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1.0f);
        if (!body.isActive() || body.isStaticOrKinematicObject()) {
            continue;
        }
        body.predictIntegratedTransform(timeStep, predicted);
        btScalar motion = (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
        // Both sides are squared lengths: a threshold of 0.25 sweeps bodies that move more than
        // 0.5 in the step. 0 turns the sweep off for the body.
        if (body.getCcdSquareMotionThreshold() != 0.0f && body.getCcdSquareMotionThreshold() < motion) {
            btScalar fraction = SweptFraction(body, predicted);
            if (fraction < 1.0f) {
                // Predicting again shortens the turn along with the path: a fraction of 0.25 of a
                // 0.02 step integrates 0.005. The velocity itself is left unchanged.
                body.predictIntegratedTransform(timeStep * fraction, predicted);
            }
        }
        body.proceedToTransform(predicted);
    }
}

btScalar PhysicsDynamicsWorld::SweptFraction(btRigidBody& body, const btTransform& predicted)
{
    btSphereShape sphere(body.getCcdSweptSphereRadius());
    btTransform from = body.getWorldTransform();
    // Keeping the starting basis makes this a pure translation of the sphere, centred on the
    // body's origin, its centre of mass.
    btTransform to(from.getBasis(), predicted.getOrigin());
    SweepBlocker blocker(body, from.getOrigin(), to.getOrigin(), *getDispatcher(),
                         getDispatchInfo().m_allowedCcdPenetration);
    convexSweepTest(&sphere, from, to, blocker, getDispatchInfo().m_allowedCcdPenetration);
    return blocker.hasHit() ? blocker.m_closestHitFraction : 1.0f;
}

} // namespace engine
