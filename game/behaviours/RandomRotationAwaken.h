#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Game {

// Gives a target a random rotation when created: its own object's Euler angles with each
// unconstrained axis drawn from its range (x, then y, then z).
class RandomRotationAwaken : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Transform> _targetTransform;
    float _rangeMinXDegree = 0.0f;
    float _rangeMaxXDegree = 0.0f;
    float _rangeMinYDegree = 0.0f;
    float _rangeMaxYDegree = 0.0f;
    float _rangeMinZDegree = 0.0f;
    float _rangeMaxZDegree = 0.0f;
    bool _constraintX = false;
    bool _constraintY = false;
    bool _constraintZ = false;
};

} // namespace Game
