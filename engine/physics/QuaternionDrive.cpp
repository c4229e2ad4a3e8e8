#include "engine/physics/QuaternionDrive.h"

#include <algorithm>
#include <cmath>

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

bool Movable(const btRigidBody* body)
{
    return body != nullptr && body->getInvMass() != 0.0f;
}

bool Awake(const btRigidBody* body)
{
    return body != nullptr && body->isActive();
}

} // namespace

QuaternionDrive::QuaternionDrive(const JointDrive& slerp) : twist_(slerp), swing_(slerp), single_(true) {}

QuaternionDrive::QuaternionDrive(const JointDrive& twist, const JointDrive& swing)
    : twist_(twist), swing_(swing), single_(false)
{
}

btVector3 QuaternionDrive::Clamp(btVector3 impulse, float step) const
{
    if (single_) {
        btScalar limit = twist_.maximumForce * step;
        btScalar size = impulse.length();
        return size > limit ? impulse * (limit / size) : impulse;
    }
    btScalar twistLimit = twist_.maximumForce * step;
    impulse.setX(std::clamp(impulse.x(), -twistLimit, twistLimit));
    btScalar swingLimit = swing_.maximumForce * step;
    btScalar swingSize = std::sqrt(impulse.y() * impulse.y() + impulse.z() * impulse.z());
    if (swingSize > swingLimit) {
        btScalar scale = swingLimit / swingSize;
        impulse.setY(impulse.y() * scale);
        impulse.setZ(impulse.z() * scale);
    }
    return impulse;
}

// The impulse λ on the connected side satisfies, in the joint's axes,
//   λ = step K (e - step ω') - step C ω',  ω' = ω + W λ
// with e the rotation still to go, ω the relative angular velocity and W how both bodies
// respond to an angular impulse: (1 + D W) λ = step K e - D ω, D = step (step K + C).
btVector3 QuaternionDrive::Apply(btRigidBody& body, btRigidBody* connected, const btQuaternion& frame,
                                 const btQuaternion& connectedFrame, const btQuaternion& target, float step) const
{
    bool awake = Awake(&body) || Awake(connected);
    if (!IsActive() || !awake || !(Movable(&body) || Movable(connected))) {
        return btVector3(0, 0, 0);
    }
    btMatrix3x3 axes(frame);
    btMatrix3x3 toJoint = axes.transpose();
    btVector3 error = toJoint * RotationVector(frame * target * connectedFrame.inverse());
    btVector3 spin = toJoint * (AngularVelocity(connected) - AngularVelocity(&body));
    btMatrix3x3 response = toJoint * (AngularResponse(&body) + AngularResponse(connected)) * axes;

    btVector3 spring(twist_.positionSpring, swing_.positionSpring, swing_.positionSpring);
    btVector3 damper(twist_.positionDamper, swing_.positionDamper, swing_.positionDamper);
    btVector3 softness = (spring * step + damper) * step;
    btMatrix3x3 system = response.transpose().scaled(softness).transpose();
    for (int i = 0; i < 3; ++i) {
        system[i][i] += 1.0f;
    }
    btVector3 impulse = axes * Clamp(system.inverse() * (spring * error * step - softness * spin), step);
    body.applyTorqueImpulse(-impulse);
    if (connected != nullptr) {
        connected->applyTorqueImpulse(impulse);
    }
    return -impulse;
}

} // namespace engine
