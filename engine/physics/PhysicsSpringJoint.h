#pragma once

#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/SpringJointSettings.h"

namespace engine {

// A spring between the joint's anchors (the frames' positions), our own: before each step it
// gives both bodies an impulse along the line between the anchors, solved implicitly so a
// stiff spring stays stable.
class PhysicsSpringJoint final : public PhysicsJoint {
public:
    PhysicsSpringJoint(PhysicsWorld& world, JointHandle handle, const JointConnection& connection,
                       const SpringJointSettings& settings);

    const SpringJointSettings& Settings() const { return settings_; }
    void SetSettings(const SpringJointSettings& settings);

private:
    void ApplyFrames() override {}
    void Act(float step) override;
    void Measure(float step, Vector3& force, Vector3& torque) const override;
    // The distance the spring pulls toward, or none while the distance is in range.
    bool RestDistance(float distance, float& rest) const;

    SpringJointSettings settings_;
    // The spring's impulse on the body in the last step.
    Vector3 impulse_;
};

} // namespace engine
