#include "engine/physics/PhysicsConfigurableJoint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::FromBullet;
using bullet::ToBullet;

namespace {

// Bullet's own error reduction for hard limits, and no softness.
constexpr float kHardStopErp = 0.2f;
constexpr float kHardStopCfm = 0.0f;

float Radians(float degrees)
{
    return degrees * (std::numbers::pi_v<float> / 180.0f);
}

void SetMotion(btGeneric6DofSpring2Constraint& constraint, int axis, ConfigurableJointMotion motion, float low,
               float high, float bounciness)
{
    switch (motion) {
    case ConfigurableJointMotion::Locked:
        constraint.setLimit(axis, 0.0f, 0.0f);
        break;
    case ConfigurableJointMotion::Limited:
        constraint.setLimit(axis, low, high);
        break;
    case ConfigurableJointMotion::Free:
        // A lower limit above the upper one frees the axis.
        constraint.setLimit(axis, 1.0f, -1.0f);
        break;
    }
    constraint.setBounce(axis, bounciness);
}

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

// How an angular impulse changes the body's angular velocity (frozen rotations included).
btMatrix3x3 AngularResponse(const btRigidBody* body)
{
    if (body == nullptr) {
        return btMatrix3x3(0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    return body->getInvInertiaTensorWorld().scaled(body->getAngularFactor()).transpose();
}

btVector3 AngularVelocity(const btRigidBody* body)
{
    return body != nullptr ? body->getAngularVelocity() : btVector3(0, 0, 0);
}

// Keeps each drive's share of the impulse within its maximum force over the step.
btVector3 ClampToMaximum(btVector3 impulse, const JointDrive& twist, const JointDrive& swing, bool slerp, float step)
{
    if (slerp) {
        btScalar limit = twist.maximumForce * step;
        btScalar size = impulse.length();
        return size > limit ? impulse * (limit / size) : impulse;
    }
    btScalar twistLimit = twist.maximumForce * step;
    impulse.setX(std::clamp(impulse.x(), -twistLimit, twistLimit));
    btScalar swingLimit = swing.maximumForce * step;
    btScalar swingSize = std::sqrt(impulse.y() * impulse.y() + impulse.z() * impulse.z());
    if (swingSize > swingLimit) {
        btScalar scale = swingLimit / swingSize;
        impulse.setY(impulse.y() * scale);
        impulse.setZ(impulse.z() * scale);
    }
    return impulse;
}

} // namespace

PhysicsConfigurableJoint::PhysicsConfigurableJoint(PhysicsWorld& world, JointHandle handle,
                                                   const JointConnection& connection,
                                                   const ConfigurableJointSettings& settings)
    : PhysicsJoint(world, handle, connection), world_(world), settings_(settings)
{
    PhysicsBody* connected = ConnectedBody();
    btRigidBody& other = connected != nullptr ? connected->RigidBody() : btTypedConstraint::getFixedBody();
    constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(
        Body().RigidBody(), other, ToBullet(CenterOfMassFrame()), ToBullet(ConnectedCenterOfMassFrame()));
    constraint_->setJointFeedback(&feedback_);
    constraint_->enableFeedback(true);
    feedback_ = btJointFeedback();
    ApplyLimits();
    // Collisions between the bodies are the base's business.
    world_.Dynamics().addConstraint(constraint_.get(), false);
}

PhysicsConfigurableJoint::~PhysicsConfigurableJoint()
{
    world_.Dynamics().removeConstraint(constraint_.get());
}

void PhysicsConfigurableJoint::SetSettings(const ConfigurableJointSettings& settings)
{
    settings_ = settings;
    ApplyLimits();
    Body().RigidBody().activate();
    if (PhysicsBody* connected = ConnectedBody()) {
        connected->RigidBody().activate();
    }
}

void PhysicsConfigurableJoint::ApplyFrames()
{
    constraint_->setFrames(ToBullet(CenterOfMassFrame()), ToBullet(ConnectedCenterOfMassFrame()));
}

void PhysicsConfigurableJoint::ApplyLimits()
{
    const ConfigurableJointSettings& s = settings_;
    const ConfigurableJointMotion linear[] = {s.xMotion, s.yMotion, s.zMotion};
    for (int axis = 0; axis < 3; ++axis) {
        SetMotion(*constraint_, axis, linear[axis], -s.linearLimit.limit, s.linearLimit.limit,
                  s.linearLimit.bounciness);
    }
    SetMotion(*constraint_, 3, s.angularXMotion, Radians(s.lowAngularXLimit.limit), Radians(s.highAngularXLimit.limit),
              std::max(s.lowAngularXLimit.bounciness, s.highAngularXLimit.bounciness));
    SetMotion(*constraint_, 4, s.angularYMotion, -Radians(s.angularYLimit.limit), Radians(s.angularYLimit.limit),
              s.angularYLimit.bounciness);
    SetMotion(*constraint_, 5, s.angularZMotion, -Radians(s.angularZLimit.limit), Radians(s.angularZLimit.limit),
              s.angularZLimit.bounciness);
    softnessStep_ = 0.0f;
}

void PhysicsConfigurableJoint::ApplyLimitSoftness(float step)
{
    if (step == softnessStep_) {
        return;
    }
    softnessStep_ = step;
    const SoftJointLimitSpring& spring = settings_.linearLimitSpring;
    const ConfigurableJointMotion linear[] = {settings_.xMotion, settings_.yMotion, settings_.zMotion};
    for (int axis = 0; axis < 3; ++axis) {
        bool soft = linear[axis] == ConfigurableJointMotion::Limited && spring.spring > 0.0f;
        // The error reduction and mixing that make a limit act as a spring and damper (as in ODE).
        float stiffness = step * spring.spring + spring.damper;
        constraint_->setParam(BT_CONSTRAINT_STOP_ERP, soft ? step * spring.spring / stiffness : kHardStopErp, axis);
        constraint_->setParam(BT_CONSTRAINT_STOP_CFM, soft ? 1.0f / stiffness : kHardStopCfm, axis);
    }
}

void PhysicsConfigurableJoint::Act(float step)
{
    // Bullet fills the feedback only for joints it solves; a sleeping one applied nothing.
    feedback_.m_appliedForceBodyA.setZero();
    feedback_.m_appliedTorqueBodyA.setZero();
    feedback_.m_appliedForceBodyB.setZero();
    feedback_.m_appliedTorqueBodyB.setZero();
    driveImpulse_ = Vector3::zero;
    ApplyLimitSoftness(step);
    Drive(step);
}

// The drive wants the connected frame at the target rotation in the joint's frame. Its
// impulse λ (on the connected side; the body gets -λ) satisfies, in the joint's axes,
//   λ = step K (e - step ω') - step C ω',  ω' = ω + W λ
// with e the rotation still to go, ω the relative angular velocity, W how both bodies
// respond to an angular impulse: (1 + D W) λ = step K e - D ω, D = step (step K + C).
void PhysicsConfigurableJoint::Drive(float step)
{
    bool slerp = settings_.rotationDriveMode == RotationDriveMode::Slerp;
    const JointDrive& twist = slerp ? settings_.slerpDrive : settings_.angularXDrive;
    const JointDrive& swing = slerp ? settings_.slerpDrive : settings_.angularYZDrive;
    btRigidBody& body = Body().RigidBody();
    PhysicsBody* connected = ConnectedBody();
    btRigidBody* other = connected != nullptr ? &connected->RigidBody() : nullptr;
    bool awake = body.isActive() || (other != nullptr && other->isActive());
    bool movable = body.getInvMass() != 0.0f || (other != nullptr && other->getInvMass() != 0.0f);
    if ((!twist.IsActive() && !swing.IsActive()) || !awake || !movable) {
        return;
    }
    btQuaternion frame = body.getOrientation() * ToBullet(Connection().frame.rotation);
    btQuaternion connectedFrame = (other != nullptr ? other->getOrientation() : btQuaternion::getIdentity()) *
                                  ToBullet(Connection().connectedFrame.rotation);
    btMatrix3x3 axes(frame);
    btMatrix3x3 toJoint = axes.transpose();
    btVector3 error = toJoint * RotationVector(frame * ToBullet(settings_.targetRotation) * connectedFrame.inverse());
    btVector3 spin = toJoint * (AngularVelocity(other) - AngularVelocity(&body));
    btMatrix3x3 response = toJoint * (AngularResponse(&body) + AngularResponse(other)) * axes;

    btVector3 spring(twist.positionSpring, swing.positionSpring, swing.positionSpring);
    btVector3 damper(twist.positionDamper, swing.positionDamper, swing.positionDamper);
    btVector3 softness = (spring * step + damper) * step;
    btMatrix3x3 system = response.transpose().scaled(softness).transpose();
    system[0][0] += 1.0f;
    system[1][1] += 1.0f;
    system[2][2] += 1.0f;
    btVector3 impulse = system.inverse() * (spring * error * step - softness * spin);
    btVector3 world = axes * ClampToMaximum(impulse, twist, swing, slerp, step);
    body.applyTorqueImpulse(-world);
    if (other != nullptr) {
        other->applyTorqueImpulse(world);
    }
    driveImpulse_ = FromBullet(-world);
}

void PhysicsConfigurableJoint::Measure(float step, Vector3& force, Vector3& torque) const
{
    force = FromBullet(feedback_.m_appliedForceBodyA);
    torque = FromBullet(feedback_.m_appliedTorqueBodyA) + driveImpulse_ / step;
}

} // namespace engine
