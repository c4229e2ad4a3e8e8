/*
 * Keeps the state that joint kinds share and leaves the constraint itself to the virtual
 * ApplyFrames, Act and Measure. PrepareStep must run before Bullet's step and FinishStep after it:
 * the first refreshes the frames if a centre of mass has moved and then lets the joint act, the
 * second measures the load and tells whether the joint breaks. Bodies are looked up in the world
 * by handle at each use, not held by pointer.
 */
#include "engine/physics/PhysicsJoint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

Pose Offset(const Vector3& position)
{
    return {position, Quaternion::identity};
}

} // namespace

// Body() reads world_ and connection_, so both must stay declared before centerOfMass_.
PhysicsJoint::PhysicsJoint(PhysicsWorld& world, JointHandle handle, const JointConnection& connection)
    : world_(world), handle_(handle), connection_(connection), centerOfMass_(Body().CenterOfMass())
{
    if (PhysicsBody* connected = ConnectedBody()) {
        connectedCenterOfMass_ = connected->CenterOfMass();
    }
    SetCollisionEnabled(false);
}

PhysicsJoint::~PhysicsJoint()
{
    // Takes back the ignore this joint may have added, or the pair's count would stay one too
    // high.
    SetCollisionEnabled(true);
}

PhysicsBody& PhysicsJoint::Body() const
{
    return *world_.Body(connection_.body);
}

PhysicsBody* PhysicsJoint::ConnectedBody() const
{
    return world_.Body(connection_.connectedBody);
}

void PhysicsJoint::SetFrames(const Pose& frame, const Pose& connectedFrame)
{
    connection_.frame = frame;
    connection_.connectedFrame = connectedFrame;
    ApplyFrames();
}

void PhysicsJoint::SetCollisionEnabled(bool enabled)
{
    PhysicsBody* connected = ConnectedBody();
    // collisionIgnored_ is the opposite of enabled, so unequal values mean the pair is already in
    // the wanted state.
    if (enabled != collisionIgnored_ || connected == nullptr) {
        return;
    }
    btRigidBody& a = Body().RigidBody();
    btRigidBody& b = connected->RigidBody();
    // Bullet counts each ignore, so two joints between the same bodies each add and remove one.
    a.setIgnoreCollisionCheck(&b, !enabled);
    b.setIgnoreCollisionCheck(&a, !enabled);
    collisionIgnored_ = !enabled;
    if (collisionIgnored_) {
        world_.DropContacts(a, b);
    }
}

Pose PhysicsJoint::WorldFrame() const
{
    return Body().GetPose() * connection_.frame;
}

Pose PhysicsJoint::ConnectedWorldFrame() const
{
    PhysicsBody* connected = ConnectedBody();
    return connected != nullptr ? connected->GetPose() * connection_.connectedFrame : connection_.connectedFrame;
}

Pose PhysicsJoint::CenterOfMassFrame() const
{
    // A frame at x = 2 on a body whose centre of mass is at x = 0.5 becomes x = 1.5.
    return Offset(-centerOfMass_) * connection_.frame;
}

Pose PhysicsJoint::ConnectedCenterOfMassFrame() const
{
    return ConnectedBody() != nullptr ? Offset(-connectedCenterOfMass_) * connection_.connectedFrame
                                      : connection_.connectedFrame;
}

bool PhysicsJoint::CentersOfMassMoved()
{
    Vector3 centerOfMass = Body().CenterOfMass();
    PhysicsBody* connected = ConnectedBody();
    Vector3 connectedCenterOfMass = connected != nullptr ? connected->CenterOfMass() : Vector3::zero;
    if (centerOfMass.Equals(centerOfMass_) && connectedCenterOfMass.Equals(connectedCenterOfMass_)) {
        return false;
    }
    centerOfMass_ = centerOfMass;
    connectedCenterOfMass_ = connectedCenterOfMass;
    return true;
}

void PhysicsJoint::PrepareStep(float step)
{
    if (CentersOfMassMoved()) {
        ApplyFrames();
    }
    Act(step);
}

bool PhysicsJoint::FinishStep(float step)
{
    Vector3 torqueAboutCenter;
    Measure(step, force_, torqueAboutCenter);
    Vector3 arm = WorldFrame().position - Body().WorldCenterOfMass();
    // Moves the torque from the centre of mass to the joint's frame. With arm (1, 0, 0) and force
    // (0, 10, 0) the cross product is (0, 0, 10), so a measured torque of (0, 0, 10) leaves none
    // at the joint.
    torque_ = torqueAboutCenter - Vector3::Cross(arm, force_);
    return force_.Magnitude() > breakForce_ || torque_.Magnitude() > breakTorque_;
}

} // namespace engine
