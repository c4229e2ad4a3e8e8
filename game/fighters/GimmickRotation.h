#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

// Spins its transform about its own axis at a rate in degrees per second of game time.
class GimmickRotation : public engine::Behaviour {
public:
    engine::Vector3 rotationAxis{0.0f, 1.0f, 0.0f};
    float rotationSpeed = 10.0f;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Update() override;
};
