#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace Game {

// Turns its object about its own axes by a fixed Euler step every physics step.
class AutoRotation : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

protected:
    void FixedUpdate() override;

private:
    engine::Vector3 _deltaRotationDegree;
};

} // namespace Game
