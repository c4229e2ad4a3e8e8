/*
 * Stores a joint's per-axis settings and passes them to the physics. Motions, limits, drives and
 * the target rotation live in one settings struct and are changed through ChangeSetting(), while
 * the secondary axis and the world-space flag shape the joint's frame and are followed by
 * FrameChanged(). CreatePhysical() and ApplySettings() both hand over the whole struct.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"

PENMARROW_REGISTER_COMPONENT(engine::ConfigurableJoint);

namespace engine {

void ConfigurableJoint::SetXMotion(ConfigurableJointMotion motion)
{
    // The member itself is passed along with the new value, so the base does the writing; a new
    // setting should take the same route rather than be assigned here.
    ChangeSetting(settings_.xMotion, motion);
}

void ConfigurableJoint::SetYMotion(ConfigurableJointMotion motion)
{
    ChangeSetting(settings_.yMotion, motion);
}

void ConfigurableJoint::SetZMotion(ConfigurableJointMotion motion)
{
    ChangeSetting(settings_.zMotion, motion);
}

void ConfigurableJoint::SetAngularXMotion(ConfigurableJointMotion motion)
{
    ChangeSetting(settings_.angularXMotion, motion);
}

void ConfigurableJoint::SetAngularYMotion(ConfigurableJointMotion motion)
{
    ChangeSetting(settings_.angularYMotion, motion);
}

void ConfigurableJoint::SetAngularZMotion(ConfigurableJointMotion motion)
{
    ChangeSetting(settings_.angularZMotion, motion);
}

void ConfigurableJoint::SetLinearLimitSpring(const SoftJointLimitSpring& spring)
{
    ChangeSetting(settings_.linearLimitSpring, spring);
}

void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& limit)
{
    ChangeSetting(settings_.linearLimit, limit);
}

void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& limit)
{
    // The X axis has separate low and high limits, whereas Y and Z have one limit each.
    ChangeSetting(settings_.lowAngularXLimit, limit);
}

void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& limit)
{
    ChangeSetting(settings_.highAngularXLimit, limit);
}

void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& limit)
{
    ChangeSetting(settings_.angularYLimit, limit);
}

void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& limit)
{
    ChangeSetting(settings_.angularZLimit, limit);
}

void ConfigurableJoint::SetTargetRotation(const Quaternion& rotation)
{
    ChangeSetting(settings_.targetRotation, rotation);
}

void ConfigurableJoint::SetRotationDriveMode(RotationDriveMode mode)
{
    ChangeSetting(settings_.rotationDriveMode, mode);
}

void ConfigurableJoint::SetAngularXDrive(const JointDrive& drive)
{
    ChangeSetting(settings_.angularXDrive, drive);
}

void ConfigurableJoint::SetAngularYZDrive(const JointDrive& drive)
{
    ChangeSetting(settings_.angularYZDrive, drive);
}

void ConfigurableJoint::SetSlerpDrive(const JointDrive& drive)
{
    ChangeSetting(settings_.slerpDrive, drive);
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3& secondaryAxis)
{
    // Stored before the call, so that SecondaryFrameAxis() already returns the new axis if the
    // frame is worked out again.
    secondaryAxis_ = secondaryAxis;
    FrameChanged();
}

void ConfigurableJoint::SetConfiguredInWorldSpace(bool configuredInWorldSpace)
{
    configuredInWorldSpace_ = configuredInWorldSpace;
    FrameChanged();
}

void ConfigurableJoint::Fields(FieldVisitor& v)
{
    Joint::Fields(v);
    v.Field("secondaryAxis", secondaryAxis_);
    v.Field("configuredInWorldSpace", configuredInWorldSpace_);
    // The settings go to the same visitor, after the base's fields and the two frame values, so
    // their field names share it with those above.
    settings_.Fields(v);
}

JointHandle ConfigurableJoint::CreatePhysical(PhysicsWorld& world, const JointConnection& connection) const
{
    return world.CreateConfigurableJoint(connection, settings_);
}

void ConfigurableJoint::ApplySettings(PhysicsJoint& physical) const
{
    // The static cast is unchecked and relies on the joint being the kind that CreatePhysical()
    // asks the world for.
    static_cast<PhysicsConfigurableJoint&>(physical).SetSettings(settings_);
}

} // namespace engine
