#pragma once

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <LinearMath/btQuaternion.h>

#include "engine/physics/JointDrive.h"

namespace engine {

// The angular drives of a joint as one quaternion spring-damper: the rotation still to go (as
// axis times angle, the short way round) and the relative angular velocity, in the joint's
// axes, each axis with its drive's spring and damper. It is an implicit spring that Bullet's
// solver iterates together with the joints, contacts and gravity of the same step: a chain of
// stiff drives holds its pose under load as its springs say, where a drive solved on its own
// pair of bodies before the step gave way by a step's worth of load at each joint. Unlike
// Euler-angle springs nothing breaks down near a quarter turn.
class QuaternionDrive final : public btTypedConstraint {
public:
    // Drives connected (the fixed body: the world) so that its frame, seen from body's frame,
    // reaches the target; frames are rotations relative to each body's orientation.
    QuaternionDrive(btRigidBody& body, btRigidBody& connected);

    // One drive about all three axes.
    void SetSlerp(const JointDrive& slerp);
    // The twist drive about the joint's x axis, the swing drive about y and z.
    void SetTwistAndSwing(const JointDrive& twist, const JointDrive& swing);
    void SetFrames(const btQuaternion& frame, const btQuaternion& connectedFrame);
    void SetTarget(const btQuaternion& target);
    // Gives the bodies the last step's impulses again, as the start of the coming step's; after
    // the settings and the target.
    void WarmStart();

    // The angular impulse the drive gave the body in the last step (none when its bodies slept).
    btVector3 BodyImpulse() const;

    // Bullet's solver: the step's axes and errors, then one pass per solver iteration. A
    // spring as a row of Bullet's own kind would diverge once it is softer than its bodies
    // are heavy, so the drive solves its axes itself.
    void buildJacobian() override;
    void solveConstraintObsolete(btSolverBody& body, btSolverBody& connected, btScalar step) override;
    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2*) override {}
    // It has no parameters of Bullet's kind.
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0.0f; }

private:
    // One joint axis over one step.
    struct Axis {
        btVector3 axis;
        const JointDrive* drive = nullptr;
        // How the body and the connected body turn per unit of impulse about the axis, and
        // how both turn against each other.
        btVector3 bodyTurn;
        btVector3 connectedTurn;
        btScalar response = 0.0f;
        // The rotation still to go about the axis (radians) and the impulse given so far in the
        // step, starting from the last step's.
        btScalar error = 0.0f;
        btScalar impulse = 0.0f;
    };

    // Adds impulse about the axis: against it to the body, with it to the connected body.
    static void Give(Axis& axis, btSolverBody& body, btSolverBody& connected, btScalar impulse);

    JointDrive twist_;
    JointDrive swing_;
    btQuaternion frame_ = btQuaternion::getIdentity();
    btQuaternion connectedFrame_ = btQuaternion::getIdentity();
    btQuaternion target_ = btQuaternion::getIdentity();
    Axis axes_[3];
    // The current step was solved (its bodies were awake).
    bool solved_ = false;
};

} // namespace engine
