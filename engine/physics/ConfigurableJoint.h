/*
 * Declares a joint component that is set up axis by axis. Its state falls into two groups: the
 * settings struct with the motions, limits and drives, and the two values that define the joint's
 * frame. The getters answer from this stored state and do not ask the physics, while the protected
 * overrides are how the base class gets at it.
 */
#pragma once

#include "engine/physics/ConfigurableJointSettings.h"
#include "engine/physics/Joint.h"

namespace engine {

// A joint whose six axes are each locked, limited or free (all free by default), with
// angular drives toward a target rotation (see ConfigurableJointSettings).
class ConfigurableJoint : public Joint {
public:
    // Reads the stored setting, so it returns what was last set or loaded, whatever the joint is
    // doing at the moment.
    ConfigurableJointMotion XMotion() const { return settings_.xMotion; }
    void SetXMotion(ConfigurableJointMotion motion);
    ConfigurableJointMotion YMotion() const { return settings_.yMotion; }
    void SetYMotion(ConfigurableJointMotion motion);
    ConfigurableJointMotion ZMotion() const { return settings_.zMotion; }
    void SetZMotion(ConfigurableJointMotion motion);
    ConfigurableJointMotion AngularXMotion() const { return settings_.angularXMotion; }
    void SetAngularXMotion(ConfigurableJointMotion motion);
    ConfigurableJointMotion AngularYMotion() const { return settings_.angularYMotion; }
    void SetAngularYMotion(ConfigurableJointMotion motion);
    ConfigurableJointMotion AngularZMotion() const { return settings_.angularZMotion; }
    void SetAngularZMotion(ConfigurableJointMotion motion);

    // Returned by reference into the settings, as are the limits and drives below: a reference
    // that is kept shows later changes and must not outlive the joint. Copy the value to alter it,
    // then pass it to the setter.
    const SoftJointLimitSpring& LinearLimitSpring() const { return settings_.linearLimitSpring; }
    void SetLinearLimitSpring(const SoftJointLimitSpring& spring);
    const SoftJointLimit& LinearLimit() const { return settings_.linearLimit; }
    void SetLinearLimit(const SoftJointLimit& limit);
    const SoftJointLimit& LowAngularXLimit() const { return settings_.lowAngularXLimit; }
    void SetLowAngularXLimit(const SoftJointLimit& limit);
    const SoftJointLimit& HighAngularXLimit() const { return settings_.highAngularXLimit; }
    void SetHighAngularXLimit(const SoftJointLimit& limit);
    const SoftJointLimit& AngularYLimit() const { return settings_.angularYLimit; }
    void SetAngularYLimit(const SoftJointLimit& limit);
    const SoftJointLimit& AngularZLimit() const { return settings_.angularZLimit; }
    void SetAngularZLimit(const SoftJointLimit& limit);

    const Quaternion& TargetRotation() const { return settings_.targetRotation; }
    void SetTargetRotation(const Quaternion& rotation);
    RotationDriveMode GetRotationDriveMode() const { return settings_.rotationDriveMode; }
    void SetRotationDriveMode(RotationDriveMode mode);
    const JointDrive& AngularXDrive() const { return settings_.angularXDrive; }
    void SetAngularXDrive(const JointDrive& drive);
    const JointDrive& AngularYZDrive() const { return settings_.angularYZDrive; }
    void SetAngularYZDrive(const JointDrive& drive);
    const JointDrive& SlerpDrive() const { return settings_.slerpDrive; }
    void SetSlerpDrive(const JointDrive& drive);

    // (0, 1, 0) by default; with the axis it gives the joint's frame.
    const Vector3& SecondaryAxis() const { return secondaryAxis_; }
    void SetSecondaryAxis(const Vector3& secondaryAxis);
    // The axes are given in world space rather than the object's.
    bool ConfiguredInWorldSpace() const { return configuredInWorldSpace_; }
    void SetConfiguredInWorldSpace(bool configuredInWorldSpace);

    void Fields(FieldVisitor& v) override;

protected:
    // Makes the world's counterpart from the connection and the current settings and returns its
    // handle; being const, it leaves keeping the handle to the caller.
    JointHandle CreatePhysical(PhysicsWorld& world, const JointConnection& connection) const override;
    // Expects a joint made by CreatePhysical(), as it is cast to the configurable kind without a
    // check.
    void ApplySettings(PhysicsJoint& physical) const override;
    // This and AxesInWorldSpace() let the base read the frame values, which are not part of the
    // settings struct and so are not handed over by ApplySettings().
    Vector3 SecondaryFrameAxis() const override { return secondaryAxis_; }
    bool AxesInWorldSpace() const override { return configuredInWorldSpace_; }

private:
    // Passed whole both when the joint is created and when settings are applied, so a value added
    // to the struct needs no change to those two calls.
    ConfigurableJointSettings settings_;
    Vector3 secondaryAxis_ = Vector3::up;
    bool configuredInWorldSpace_ = false;
};

} // namespace engine
