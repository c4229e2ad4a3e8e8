#pragma once

#include <memory>

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include "engine/physics/ConfigurableJointSettings.h"
#include "engine/physics/PhysicsJoint.h"

class btGeneric6DofSpring2Constraint;

namespace engine {

class QuaternionDrive;

// A six-degree-of-freedom joint: Bullet's constraint holds the motions and limits; the
// drives are our own QuaternionDrive, solved with it in each step.
class PhysicsConfigurableJoint final : public PhysicsJoint {
public:
    PhysicsConfigurableJoint(PhysicsWorld& world, JointHandle handle, const JointConnection& connection,
                             const ConfigurableJointSettings& settings);
    ~PhysicsConfigurableJoint() override;

    const ConfigurableJointSettings& Settings() const { return settings_; }
    // Wakes the bodies, so a new target is followed.
    void SetSettings(const ConfigurableJointSettings& settings);

private:
    void ApplyFrames() override;
    void Act(float step) override;
    // Hands the drive its settings, frames and target for the coming step.
    void Drive();
    void Measure(float step, Vector3& force, Vector3& torque) const override;
    void ApplyLimits();
    void ApplyLimitSoftness(float step);

    PhysicsWorld& world_;
    ConfigurableJointSettings settings_;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    btJointFeedback feedback_;
    std::unique_ptr<QuaternionDrive> drive_;
    // The step the limit softness was computed for.
    float softnessStep_ = 0.0f;
};

} // namespace engine
