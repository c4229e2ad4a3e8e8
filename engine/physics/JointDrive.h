#pragma once

#include <limits>

#include "engine/core/FieldVisitor.h"

namespace engine {

// A spring-damper that turns a joint toward its target rotation: torque = positionSpring *
// angle error - positionDamper * relative angular velocity, at most maximumForce.
struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = std::numeric_limits<float>::max();

    bool IsActive() const { return positionSpring > 0.0f || positionDamper > 0.0f; }

    void Fields(FieldVisitor& v)
    {
        v.Field("positionSpring", positionSpring);
        v.Field("positionDamper", positionDamper);
        v.Field("maximumForce", maximumForce);
    }
};

} // namespace engine
