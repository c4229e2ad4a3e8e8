#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

// Bullet's discrete world with continuous detection for compound bodies: Bullet sweeps only
// convex shapes, and every body here is a compound. A body whose step moves it farther than
// its motion threshold sweeps its swept sphere along the move and stops at the first solid
// thing it would hit; the next step's contacts then stop it.
class PhysicsDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    const btAlignedObjectArray<btPersistentManifold*>& PredictiveManifolds() const { return m_predictiveManifolds; }

protected:
    void integrateTransforms(btScalar timeStep) override;

private:
    // How far along the move from its transform to predicted the body gets (1: all the way).
    btScalar SweptFraction(btRigidBody& body, const btTransform& predicted);
};

} // namespace engine
