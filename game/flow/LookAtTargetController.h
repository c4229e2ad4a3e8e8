#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/utilities/TargetValueChaserV3.h"

namespace Game {

// A dummy the fight camera frames in place of a watched gimmick: an empty object that glides
// after its target. The dummy may die with its level before the camera does.
class LookAtTargetController {
public:
    // A multiplier below 0 keeps the default.
    LookAtTargetController(engine::Transform* targetTransform, float chaserMultiplier);

    void SetTarget(engine::Transform* targetTransform, float chaserMultiplier);
    void ManualUpdate();

    engine::Transform* SrcTransform() const { return _srcTransform.Get(); }
    const engine::Ref<engine::Transform>& TargetTransform() const { return _targetTransform; }

private:
    engine::Ref<engine::Transform> _srcTransform;
    engine::Ref<engine::Transform> _targetTransform;
    float _chaserMultiplier = 0.1f;
    Utilities::TargetValueChaserV3 _chaser{engine::Vector3(), 0.005f, engine::Vector3()};
};

} // namespace Game
