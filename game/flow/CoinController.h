#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "game/flow/CoinMoveMode.h"

namespace Game {

// One coin of a burst: scattered by an impulse, it tumbles under the level's physics for a
// moment, then flies kinematically on a curve to its target, shrinking, and vanishes there.
class CoinController : public engine::Behaviour {
public:
    engine::Event<CoinController*> OnReachedTarget;

    // Flies to the UI element, seen through the canvas's camera, at _targetZ before the camera.
    void Initialize(engine::Camera* camera, engine::Canvas* canvas, engine::RectTransform* target);
    void Initialize(engine::Transform* targetTransform);
    void ScatterCoin();

    bool IsCompleted() const { return _isCompleted; }

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine CoWaitAndMoveToTarget();
    engine::Vector3 TargetPosition();

    float _minMoveToTargetDelay = 0.5f;
    float _maxMoveToTargetDelay = 1.0f;
    float _minMoveToTargetDuration = 0.4f;
    float _maxMoveToTargetDuration = 0.8f;
    engine::AnimationCurve _moveCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve _scaleCurve = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
    float _targetZ = 10.0f;
    engine::Ref<engine::Rigidbody> _rigidbody;
    float _upwardForce = 3.0f;
    float _minScatterForce = 5.0f;
    float _maxScatterForce = 10.0f;
    float _shrinkScatterForceZ = 0.2f;
    float _minTorque = -10.0f;
    float _maxTorque = 10.0f;

    engine::Vector3 _initialScale;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Canvas> _targetCanvas;
    engine::Ref<engine::RectTransform> _targetUIPosition;
    engine::Ref<engine::Transform> _targetTransform;
    // Where the target was last seen; a target destroyed mid-flight is flown to there.
    engine::Vector3 _lastTargetPosition;
    CoinMoveMode _moveMode = CoinMoveMode::UI;
    bool _isCompleted = false;
};

} // namespace Game
