#pragma once

#include "engine/core/Behaviour.h"

// Pushes every body whose own collider stays in its trigger along one direction of the
// stage plane.
class WaterfallForce : public engine::Behaviour {
public:
    float forceMagnitude = 10.0f;
    // Degrees from +x about the z axis.
    float forceAngle = 45.0f;

    void OnTriggerStay(engine::Collider* other) override;

    void Fields(engine::FieldVisitor& v) override;
};
