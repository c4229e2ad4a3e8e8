#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/ConfigurableJointMotion.h"
#include "engine/physics/JointDrive.h"
#include "engine/physics/RotationDriveMode.h"
#include "engine/physics/SoftJointLimit.h"
#include "engine/physics/SoftJointLimitSpring.h"

namespace engine {

// How a configurable joint constrains and drives the connected frame relative to its own
// frame (x along the joint's axis, y along its secondary axis). Angular limits are degrees:
// X from lowAngularXLimit to highAngularXLimit, Y and Z symmetric. targetRotation is the
// connected frame's rotation in the joint's frame that the drives turn toward.
struct ConfigurableJointSettings {
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimitSpring linearLimitSpring;
    SoftJointLimit linearLimit;
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimit angularYLimit;
    SoftJointLimit angularZLimit;
    Quaternion targetRotation;
    RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
    JointDrive angularXDrive;
    JointDrive angularYZDrive;
    JointDrive slerpDrive;

    // Every axis locked, no drives: what a fixed joint is.
    static ConfigurableJointSettings Fixed()
    {
        using enum ConfigurableJointMotion;
        ConfigurableJointSettings settings;
        settings.xMotion = settings.yMotion = settings.zMotion = Locked;
        settings.angularXMotion = settings.angularYMotion = settings.angularZMotion = Locked;
        return settings;
    }

    void Fields(FieldVisitor& v)
    {
        v.Field("xMotion", xMotion);
        v.Field("yMotion", yMotion);
        v.Field("zMotion", zMotion);
        v.Field("angularXMotion", angularXMotion);
        v.Field("angularYMotion", angularYMotion);
        v.Field("angularZMotion", angularZMotion);
        v.Field("linearLimitSpring", linearLimitSpring);
        v.Field("linearLimit", linearLimit);
        v.Field("lowAngularXLimit", lowAngularXLimit);
        v.Field("highAngularXLimit", highAngularXLimit);
        v.Field("angularYLimit", angularYLimit);
        v.Field("angularZLimit", angularZLimit);
        v.Field("targetRotation", targetRotation);
        v.Field("rotationDriveMode", rotationDriveMode);
        v.Field("angularXDrive", angularXDrive);
        v.Field("angularYZDrive", angularYZDrive);
        v.Field("slerpDrive", slerpDrive);
    }
};

} // namespace engine
