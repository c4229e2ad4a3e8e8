#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/utilities/TargetValueChaserV1.h"

namespace engine {
class Transform;
}

namespace PlayableUtilities {

// Places a target between two transforms at a blend rate that chases its target value per
// physics step, stepped by its owner.
class TransformBlender : public engine::Behaviour {
public:
    // Only while chasing is switched on.
    void ManualFixedUpdate();
    // The target goes to that blend at once, chasing or not.
    void Jump(float value);
    void SetTargetValue(float rate) { _blendChaser.SetTargetValue(rate); }

    float CurrentBlendRate() const { return _currentBlendRate; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void Move();

    engine::Ref<engine::Transform> _fromTransform;
    engine::Ref<engine::Transform> _toTransform;
    engine::Ref<engine::Transform> _targetTransform;
    bool _enabledChase = false;
    float _blendChaserDeltaMultiplier = 0.0f;
    float _currentBlendRate = 0.0f;
    Utilities::TargetValueChaserV1 _blendChaser;
};

} // namespace PlayableUtilities
