/*
 * Bundles the numbers that ActiveRagdollJoint::AssignAttributes copies to a joint, its rigidbody
 * and the bone itself. The defaults give a bone that is driven by springs and that physics cannot
 * break.
 */
#pragma once

#include <limits>

#include "engine/core/FieldVisitor.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJointShockData.h"

namespace ActiveRagdoll {

// The tuning a controller gives its joints: one record for the root joint, one for the rest.
class ActiveRagdollJointAttributes {
public:
    // Springs at full strength; a shocked joint runs on a fraction of them.
    float AngularXDrivePositionSpring = 800.0f;
    float AngularYZDrivePositionSpring = 800.0f;
    float LinearLimitSpringSpring = 0.0f;
    float LinearLimitSpringDampler = 0.0f;
    float LinearLimitLimit = 0.0f;
    float LinearLimitBounciness = 0.0f;
    float LinearLimitContactDistance = 0.0f;
    float RigidbodyMass = 10.0f;
    float RigidbodyDrag = 1.0f;
    float RigidbodyAngularDrag = 0.0f;
    // Infinity means no force or torque can tear the joint, while a call to Break still works. A
    // finite value lets physics break it.
    float BreakForce = std::numeric_limits<float>::infinity();
    float BreakTorque = std::numeric_limits<float>::infinity();
    float JointWeight = 1.0f;
    ActiveRagdollJointShockData ShockData;

    // A field added above must be listed here too, or visitors will not see it.
    void Fields(engine::FieldVisitor& v)
    {
        v.Field("AngularXDrivePositionSpring", AngularXDrivePositionSpring);
        v.Field("AngularYZDrivePositionSpring", AngularYZDrivePositionSpring);
        v.Field("LinearLimitSpringSpring", LinearLimitSpringSpring);
        v.Field("LinearLimitSpringDampler", LinearLimitSpringDampler);
        v.Field("LinearLimitLimit", LinearLimitLimit);
        v.Field("LinearLimitBounciness", LinearLimitBounciness);
        v.Field("LinearLimitContactDistance", LinearLimitContactDistance);
        v.Field("RigidbodyMass", RigidbodyMass);
        v.Field("RigidbodyDrag", RigidbodyDrag);
        v.Field("RigidbodyAngularDrag", RigidbodyAngularDrag);
        v.Field("BreakForce", BreakForce);
        v.Field("BreakTorque", BreakTorque);
        v.Field("JointWeight", JointWeight);
        v.Field("ShockData", ShockData);
    }
};

} // namespace ActiveRagdoll
