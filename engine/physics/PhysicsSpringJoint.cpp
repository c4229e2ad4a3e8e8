#include "engine/physics/PhysicsSpringJoint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

using bullet::FromBullet;
using bullet::ToBullet;

namespace {

constexpr float kShortestDirection = 1e-6f;

btVector3 VelocityAt(const btRigidBody* body, const btVector3& point)
{
    return body != nullptr ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition())
                           : btVector3(0, 0, 0);
}

// The inverse mass the body has for an impulse along direction at point.
btScalar ResponseAt(const btRigidBody* body, const btVector3& point, const btVector3& direction)
{
    return body != nullptr ? body->computeImpulseDenominator(point, direction) : 0.0f;
}

} // namespace

PhysicsSpringJoint::PhysicsSpringJoint(PhysicsWorld& world, JointHandle handle, const JointConnection& connection,
                                       const SpringJointSettings& settings)
    : PhysicsJoint(world, handle, connection), settings_(settings)
{
}

void PhysicsSpringJoint::SetSettings(const SpringJointSettings& settings)
{
    settings_ = settings;
    Body().RigidBody().activate();
    if (PhysicsBody* connected = ConnectedBody()) {
        connected->RigidBody().activate();
    }
}

bool PhysicsSpringJoint::RestDistance(float distance, float& rest) const
{
    if (distance > settings_.maxDistance + settings_.tolerance) {
        rest = settings_.maxDistance;
        return true;
    }
    if (distance < settings_.minDistance - settings_.tolerance) {
        rest = settings_.minDistance;
        return true;
    }
    return false;
}

// With C the stretch past the rest distance and v its rate, the pull λ (an impulse on the
// body toward the connected anchor, and its opposite there) satisfies
//   λ = step k (C + step v') + step c v',  v' = v - w λ
// where w is how fast both anchors close per unit of impulse: λ = (step k C + D v) / (1 + D w).
void PhysicsSpringJoint::Act(float step)
{
    impulse_ = Vector3::zero;
    btRigidBody& body = Body().RigidBody();
    PhysicsBody* connected = ConnectedBody();
    btRigidBody* other = connected != nullptr ? &connected->RigidBody() : nullptr;
    if (!body.isActive() && (other == nullptr || !other->isActive())) {
        return;
    }
    btVector3 anchor = ToBullet(WorldFrame().position);
    btVector3 connectedAnchor = ToBullet(ConnectedWorldFrame().position);
    btVector3 offset = connectedAnchor - anchor;
    btScalar distance = offset.length();
    float rest = 0.0f;
    if (distance < kShortestDirection || !RestDistance(distance, rest)) {
        return;
    }
    btVector3 direction = offset / distance;
    btScalar stretch = distance - rest;
    btScalar rate = direction.dot(VelocityAt(other, connectedAnchor) - VelocityAt(&body, anchor));
    btScalar response = settings_.massScale * ResponseAt(&body, anchor, direction) +
                        settings_.connectedMassScale * ResponseAt(other, connectedAnchor, direction);
    btScalar softness = (step * settings_.spring + settings_.damper) * step;
    btScalar pull = (step * settings_.spring * stretch + softness * rate) / (1.0f + softness * response);
    body.applyImpulse(direction * (pull * settings_.massScale), anchor - body.getCenterOfMassPosition());
    if (other != nullptr) {
        other->applyImpulse(direction * (-pull * settings_.connectedMassScale),
                            connectedAnchor - other->getCenterOfMassPosition());
    }
    impulse_ = FromBullet(direction * pull);
}

void PhysicsSpringJoint::Measure(float step, Vector3& force, Vector3& torque) const
{
    force = impulse_ / step;
    // The pull acts at the anchor, so about the anchor it has no torque.
    torque = Vector3::Cross(WorldFrame().position - Body().WorldCenterOfMass(), force);
}

} // namespace engine
