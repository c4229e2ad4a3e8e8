/*
 * Moves an empty object smoothly after a target, so a camera can follow the object rather than the
 * target itself. It starts on the target and then moves only when ManualUpdate is called.
 */
#include "game/flow/LookAtTargetController.h"

#include "engine/core/GameObject.h"

namespace Game {

LookAtTargetController::LookAtTargetController(engine::Transform* targetTransform, float chaserMultiplier)
    : _srcTransform(engine::GameObject::Create("DummyLookAtTarget")->GetTransform())
{
    _chaser.Sync(_srcTransform->Position());
    _targetTransform = targetTransform;
    if (chaserMultiplier >= 0.0f) {
        _chaserMultiplier = chaserMultiplier;
    }
    // Starts the chaser on the target, so there is no glide in from the dummy's own position.
    if (_targetTransform.IsAlive()) {
        _chaser.Sync(_targetTransform->Position());
    }
}

// Does not sync the chaser, so the dummy glides from the old target to the new one.
void LookAtTargetController::SetTarget(engine::Transform* targetTransform, float chaserMultiplier)
{
    _targetTransform = targetTransform;
    if (chaserMultiplier >= 0.0f) {
        _chaserMultiplier = chaserMultiplier;
    }
}

void LookAtTargetController::ManualUpdate()
{
    if (!_srcTransform.IsAlive() || !_targetTransform.IsAlive()) {
        return;
    }
    _chaser.SetTargetValue(_targetTransform->Position());
    _chaser.SetDeltaMultiplier(_chaserMultiplier);
    _chaser.ManualUpdate();
    _srcTransform->SetPosition(_chaser.GetCurrentValue());
}

} // namespace Game
