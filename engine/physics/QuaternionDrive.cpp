#include "engine/physics/QuaternionDrive.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btSolverBody.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {

namespace {

// The rotation as axis times angle (radians), the short way round.
btVector3 RotationVector(btQuaternion rotation)
{
    if (rotation.w() < 0.0f) {
        rotation = -rotation;
    }
    btVector3 axis(rotation.x(), rotation.y(), rotation.z());
    btScalar sine = axis.length();
    if (sine < 1e-7f) {
        return axis * 2.0f;
    }
    return axis * (2.0f * std::atan2(sine, rotation.w()) / sine);
}

// How the body turns per unit of angular impulse about axis (frozen rotations included).
btVector3 Turn(const btRigidBody& body, const btVector3& axis)
{
    return body.getInvInertiaTensorWorld() * axis * body.getAngularFactor();
}

btVector3 AngularVelocity(const btSolverBody& body)
{
    if (body.m_originalBody == nullptr) {
        return btVector3(0, 0, 0);
    }
    return body.m_angularVelocity + body.m_externalTorqueImpulse + body.m_deltaAngularVelocity;
}

} // namespace

QuaternionDrive::QuaternionDrive(btRigidBody& body, btRigidBody& connected)
    // A kind of its own: nothing in Bullet may take it for one of Bullet's constraints.
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, body, connected)
{
    // Twist about the joint's x axis, swing about y and z.
    axes_[0].drive = &twist_;
    axes_[1].drive = &swing_;
    axes_[2].drive = &swing_;
}

void QuaternionDrive::SetSlerp(const JointDrive& slerp)
{
    twist_ = slerp;
    swing_ = slerp;
}

void QuaternionDrive::SetTwistAndSwing(const JointDrive& twist, const JointDrive& swing)
{
    twist_ = twist;
    swing_ = swing;
}

void QuaternionDrive::SetFrames(const btQuaternion& frame, const btQuaternion& connectedFrame)
{
    frame_ = frame;
    connectedFrame_ = connectedFrame;
}

void QuaternionDrive::SetTarget(const btQuaternion& target)
{
    target_ = target;
    // A step that was not solved (its bodies slept) leaves nothing to start the next one from.
    if (!solved_) {
        for (Axis& axis : axes_) {
            axis.impulse = 0.0f;
        }
    }
    solved_ = false;
}

btVector3 QuaternionDrive::BodyImpulse() const
{
    btVector3 impulse(0, 0, 0);
    if (!solved_) {
        return impulse;
    }
    for (const Axis& axis : axes_) {
        impulse -= axis.axis * axis.impulse;
    }
    return impulse;
}

void QuaternionDrive::getInfo1(btConstraintInfo1* info)
{
    info->m_numConstraintRows = 0;
    info->nub = 0;
}

// Each axis is an implicit spring-damper: with e the rotation still to go, w the relative
// angular velocity after the step and L the impulse,
//   L = step K (e - step w) - step C w,  that is  w + L / D = K e / (step K + C),
// D = step (step K + C). The solver's passes reach it by Gauss-Seidel steps.
void QuaternionDrive::buildJacobian()
{
    const btRigidBody& body = getRigidBodyA();
    const btRigidBody& connected = getRigidBodyB();
    btQuaternion frame = body.getOrientation() * frame_;
    btQuaternion connectedFrame = connected.getOrientation() * connectedFrame_;
    btVector3 error = RotationVector(frame * target_ * connectedFrame.inverse());
    btMatrix3x3 basis(frame);
    for (int i = 0; i < 3; ++i) {
        Axis& axis = axes_[i];
        axis.axis = basis.getColumn(i);
        axis.bodyTurn = Turn(body, axis.axis);
        axis.connectedTurn = Turn(connected, axis.axis);
        axis.response = axis.bodyTurn.dot(axis.axis) + axis.connectedTurn.dot(axis.axis);
        axis.error = axis.axis.dot(error);
    }
    solved_ = true;
}

void QuaternionDrive::solveConstraintObsolete(btSolverBody& body, btSolverBody& connected, btScalar step)
{
    for (Axis& axis : axes_) {
        const JointDrive& drive = *axis.drive;
        if (!drive.IsActive() || !(axis.response > 0.0f)) {
            continue;
        }
        btScalar softness = (drive.positionSpring * step + drive.positionDamper) * step;
        btScalar wanted = drive.positionSpring * step * axis.error / softness;
        btScalar compliance = 1.0f / softness;
        btScalar spin = axis.axis.dot(AngularVelocity(connected) - AngularVelocity(body));
        btScalar delta = (wanted - spin - compliance * axis.impulse) / (axis.response + compliance);
        btScalar limit = drive.maximumForce * step;
        Give(axis, body, connected, std::clamp(axis.impulse + delta, -limit, limit) - axis.impulse);
    }
}

// Before the step, the last step's impulses: the step's first pass of the joints already sees
// the load the drive held, so a drive holding a load needs few passes to hold it on.
void QuaternionDrive::WarmStart()
{
    btRigidBody& body = getRigidBodyA();
    btRigidBody& connected = getRigidBodyB();
    bool awake = body.isActive() || connected.isActive();
    for (Axis& axis : axes_) {
        const JointDrive& drive = *axis.drive;
        if (!drive.IsActive() || !awake) {
            axis.impulse = 0.0f;
            continue;
        }
        body.applyTorqueImpulse(-axis.axis * axis.impulse);
        connected.applyTorqueImpulse(axis.axis * axis.impulse);
    }
}

void QuaternionDrive::Give(Axis& axis, btSolverBody& body, btSolverBody& connected, btScalar impulse)
{
    axis.impulse += impulse;
    body.internalApplyImpulse(btVector3(0, 0, 0), -axis.bodyTurn, impulse);
    connected.internalApplyImpulse(btVector3(0, 0, 0), axis.connectedTurn, impulse);
}

} // namespace engine
