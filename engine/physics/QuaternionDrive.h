#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "engine/physics/JointDrive.h"

class btRigidBody;

namespace engine {

// The angular drives of a joint as one quaternion spring-damper, applied as an angular
// impulse before a step: the rotation still to go (as axis times angle, the short way round)
// and the relative angular velocity, in the joint's axes, each axis with its drive's spring
// and damper. The impulse is solved implicitly, so it
// accounts for the velocity it causes: stiff drives on light bodies stay stable, and unlike
// Euler-angle springs nothing breaks down near a quarter turn about any axis.
class QuaternionDrive {
public:
    // One drive about all three axes.
    explicit QuaternionDrive(const JointDrive& slerp);
    // The twist drive about the joint's x axis, the swing drive about y and z.
    QuaternionDrive(const JointDrive& twist, const JointDrive& swing);

    bool IsActive() const { return twist_.IsActive() || swing_.IsActive(); }

    // Turns connected (null: the world) so that its frame, seen from the body's frame, reaches
    // target; frames are world rotations. Returns the angular impulse given to the body (the
    // connected side gets the opposite).
    btVector3 Apply(btRigidBody& body, btRigidBody* connected, const btQuaternion& frame,
                    const btQuaternion& connectedFrame, const btQuaternion& target, float step) const;

private:
    // Keeps each drive's share within its maximum force over the step.
    btVector3 Clamp(btVector3 impulse, float step) const;

    JointDrive twist_;
    JointDrive swing_;
    // One drive: its maximum force bounds the whole impulse.
    bool single_;
};

} // namespace engine
