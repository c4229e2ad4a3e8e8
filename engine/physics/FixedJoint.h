#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Holds its body at the pose it had relative to the connected body (or the world) when the
// joint's frame was captured.
class FixedJoint : public Joint {
protected:
    JointHandle CreatePhysical(PhysicsWorld& world, const JointConnection& connection) const override;
    void ApplySettings(PhysicsJoint&) const override {}
};

} // namespace engine
