/*
 * Builds one joint from two Bullet constraints in the same world: one holds the motions and limits
 * of the six axes, the other is a QuaternionDrive that works toward the target rotation. Limits
 * are written when the settings change. The limit spring depends on the step length, so Act writes
 * it before a step, together with the drive's inputs. Measure reads what both constraints applied,
 * so it belongs after the step that Act prepared.
 */
#include "engine/physics/PhysicsConfigurableJoint.h"

#include <algorithm>
#include <numbers>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QuaternionDrive.h"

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

// Axes 0 to 2 are linear and 3 to 5 angular, in radians. Equal limits hold an axis at that value,
// so Locked is the range from 0 to 0; low and high matter only for Limited.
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

} // namespace

PhysicsConfigurableJoint::PhysicsConfigurableJoint(PhysicsWorld& world, JointHandle handle,
                                                   const JointConnection& connection,
                                                   const ConfigurableJointSettings& settings)
    : PhysicsJoint(world, handle, connection), world_(world), settings_(settings)
{
    PhysicsBody* connected = ConnectedBody();
    // Without a connected body, Bullet's shared fixed body takes its place, so the joint holds to
    // the world.
    btRigidBody& other = connected != nullptr ? connected->RigidBody() : btTypedConstraint::getFixedBody();
    // The frames are relative to the centres of mass, because that is where Bullet holds a body,
    // not at its pivot.
    constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(
        Body().RigidBody(), other, ToBullet(CenterOfMassFrame()), ToBullet(ConnectedCenterOfMassFrame()));
    constraint_->setJointFeedback(&feedback_);
    constraint_->enableFeedback(true);
    feedback_ = btJointFeedback();
    drive_ = std::make_unique<QuaternionDrive>(Body().RigidBody(), other);
    ApplyLimits();
    // Collisions between the bodies are the base's business.
    world_.Dynamics().addConstraint(constraint_.get(), false);
    world_.Dynamics().addConstraint(drive_.get(), false);
}

PhysicsConfigurableJoint::~PhysicsConfigurableJoint()
{
    // The world holds plain pointers to both constraints, so they leave it before the members that
    // own them are destroyed.
    world_.Dynamics().removeConstraint(drive_.get());
    world_.Dynamics().removeConstraint(constraint_.get());
}

void PhysicsConfigurableJoint::SetSettings(const ConfigurableJointSettings& settings)
{
    settings_ = settings;
    // The drive needs no call here, since Drive hands it the current settings before each step.
    // The bodies are woken because Bullet does not solve a joint whose bodies sleep.
    ApplyLimits();
    Body().RigidBody().activate();
    if (PhysicsBody* connected = ConnectedBody()) {
        connected->RigidBody().activate();
    }
}

// Only the limit constraint keeps frames between steps; the drive gets its own again in Drive.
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
    // Only this axis has separate low and high limits: -20 and 70 degrees become about -0.35 and
    // 1.22 radians. It takes a single bounce value, so the larger of the two is used.
    SetMotion(*constraint_, 3, s.angularXMotion, Radians(s.lowAngularXLimit.limit), Radians(s.highAngularXLimit.limit),
              std::max(s.lowAngularXLimit.bounciness, s.highAngularXLimit.bounciness));
    SetMotion(*constraint_, 4, s.angularYMotion, -Radians(s.angularYLimit.limit), Radians(s.angularYLimit.limit),
              s.angularYLimit.bounciness);
    SetMotion(*constraint_, 5, s.angularZMotion, -Radians(s.angularZLimit.limit), Radians(s.angularZLimit.limit),
              s.angularZLimit.bounciness);
    // No positive step equals 0, so the next ApplyLimitSoftness recomputes even if the step length
    // is unchanged.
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
        // Requiring a spring above 0 also keeps the divisions below away from zero, given a
        // positive step and a damper that is not negative. For hard limits they are not evaluated.
        bool soft = linear[axis] == ConfigurableJointMotion::Limited && spring.spring > 0.0f;
        // The error reduction and mixing that make a limit act as a spring and damper (as in ODE).
        float stiffness = step * spring.spring + spring.damper;
        // With a step of 0.02, a spring of 100 and a damper of 8, stiffness is 2 + 8 = 10, the
        // error reduction 2 / 10 = 0.2 and the mixing 1 / 10 = 0.1.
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
    ApplyLimitSoftness(step);
    Drive();
}

void PhysicsConfigurableJoint::Drive()
{
    const ConfigurableJointSettings& s = settings_;
    if (s.rotationDriveMode == RotationDriveMode::Slerp) {
        drive_->SetSlerp(s.slerpDrive);
    } else {
        drive_->SetTwistAndSwing(s.angularXDrive, s.angularYZDrive);
    }
    // Only the rotations are passed on, as the drive acts on orientation alone.
    drive_->SetFrames(ToBullet(Connection().frame.rotation), ToBullet(Connection().connectedFrame.rotation));
    drive_->SetTarget(ToBullet(s.targetRotation));
    drive_->WarmStart();
}

void PhysicsConfigurableJoint::Measure(float step, Vector3& force, Vector3& torque) const
{
    force = FromBullet(feedback_.m_appliedForceBodyA);
    // The drive reports an impulse, so it is divided by the step to add up with Bullet's torque:
    // 0.1 over a step of 0.02 counts as 5. The step must not be 0.
    torque = FromBullet(feedback_.m_appliedTorqueBodyA + drive_->BodyImpulse() / step);
}

} // namespace engine
