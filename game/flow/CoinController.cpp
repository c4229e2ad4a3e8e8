/*
 * Drives a coin by two movers in turn: impulses on its rigidbody, then a routine that writes the
 * transform once a frame. One of the Initialize overloads has to run before ScatterCoin, since it
 * picks the target mode and records the scale the shrink is measured against. ScatterCoin starts
 * the routine, which asks TargetPosition anew for every step, so a moving target is followed.
 */
#include "game/flow/CoinController.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ForceMode.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransformUtility.h"

namespace Game {

void CoinController::Initialize(engine::Camera* camera, engine::Canvas* canvas, engine::RectTransform* target)
{
    // Read here, not at launch, so the spawner has to set the coin's scale before calling
    // Initialize.
    _initialScale = GetTransform()->LocalScale();
    _moveMode = CoinMoveMode::UI;
    _camera = camera;
    _targetCanvas = canvas;
    _targetUIPosition = target;
}

void CoinController::Initialize(engine::Transform* targetTransform)
{
    _initialScale = GetTransform()->LocalScale();
    _targetTransform = targetTransform;
    _moveMode = CoinMoveMode::WorldPosition;
}

void CoinController::ScatterCoin()
{
    const float magnitude = engine::Random::Range(_minScatterForce, _maxScatterForce);
    engine::Vector3 direction = engine::Random::OnUnitSphere();
    // Flattens the burst in depth; normalizing afterwards keeps the drawn magnitude intact. With
    // 0.2, (0.6, 0, 0.8) becomes (0.6, 0, 0.16) and then about (0.97, 0, 0.26). The upward push is
    // added outside this, so it is not scaled.
    direction.z *= _shrinkScatterForceZ;
    direction = direction.Normalized();
    _rigidbody->AddForce(direction * magnitude + engine::Vector3::up * _upwardForce, engine::ForceMode::Impulse);

    // One draw per axis, in axis order.
    const float torqueX = engine::Random::Range(_minTorque, _maxTorque);
    const float torqueY = engine::Random::Range(_minTorque, _maxTorque);
    const float torqueZ = engine::Random::Range(_minTorque, _maxTorque);
    _rigidbody->AddTorque(engine::Vector3(torqueX, torqueY, torqueZ), engine::ForceMode::Impulse);

    engine::StartRoutine(*this, CoWaitAndMoveToTarget());
}

engine::Routine CoinController::CoWaitAndMoveToTarget()
{
    co_await engine::WaitForSeconds(engine::Random::Range(_minMoveToTargetDelay, _maxMoveToTargetDelay));

    // From here the routine owns the position; a dynamic body would still be moved by gravity and
    // collisions between the writes.
    _rigidbody->SetIsKinematic(true);
    _isCompleted = false;
    engine::Transform* transform = GetTransform();
    const engine::Vector3 startPosition = transform->Position();
    const engine::Vector3 startScale = transform->LocalScale();
    // Fallback for a target that is already gone: the coin then shrinks on the spot.
    _lastTargetPosition = startPosition;
    float elapsed = 0.0f;
    const float duration = engine::Random::Range(_minMoveToTargetDuration, _maxMoveToTargetDuration);
    // A duration of zero skips the loop, so t is never divided by zero.
    while (elapsed < duration) {
        const float t = elapsed / duration;
        const engine::Vector3 target = TargetPosition();
        transform->SetPosition(startPosition + (target - startPosition) * std::clamp(_moveCurve.Evaluate(t), 0.0f, 1.0f));
        // The scale curve is a factor on the initial scale, blended in by t. With the default
        // curve and a scale of 1, t = 0.5 gives 1 + (0.6 - 1) * 0.5 = 0.8.
        transform->SetLocalScale(startScale + (_initialScale * _scaleCurve.Evaluate(t) - startScale) * std::clamp(t, 0.0f, 1.0f));
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }

    // Set before the event, because the spawner's handler reads IsCompleted on this very coin to
    // decide whether the burst is over.
    _isCompleted = true;
    OnReachedTarget.Raise(this);
    GetGameObject()->SetActive(false);
}

engine::Vector3 CoinController::TargetPosition()
{
    if (_moveMode == CoinMoveMode::WorldPosition) {
        if (_targetTransform.IsAlive()) {
            _lastTargetPosition = _targetTransform->Position();
        }
        return _lastTargetPosition;
    }
    // Recomputed on each call, so the flight also keeps up with a moving camera. If one of the
    // three is gone, the last point stands.
    if (_targetUIPosition.IsAlive() && _targetCanvas.IsAlive() && _camera.IsAlive()) {
        const engine::Vector2 screen =
            engine::RectTransformUtility::WorldToScreenPoint(_targetCanvas->worldCamera.Get(), _targetUIPosition->Position());
        _lastTargetPosition = _camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, _targetZ));
    }
    return _lastTargetPosition;
}

void CoinController::Fields(engine::FieldVisitor& v)
{
    v.Field("_minMoveToTargetDelay", _minMoveToTargetDelay);
    v.Field("_maxMoveToTargetDelay", _maxMoveToTargetDelay);
    v.Field("_minMoveToTargetDuration", _minMoveToTargetDuration);
    v.Field("_maxMoveToTargetDuration", _maxMoveToTargetDuration);
    v.Field("_moveCurve", _moveCurve);
    v.Field("_scaleCurve", _scaleCurve);
    v.Field("_targetZ", _targetZ);
    v.Field("_rigidbody", _rigidbody);
    v.Field("_upwardForce", _upwardForce);
    v.Field("_minScatterForce", _minScatterForce);
    v.Field("_maxScatterForce", _maxScatterForce);
    v.Field("_shrinkScatterForceZ", _shrinkScatterForceZ);
    v.Field("_minTorque", _minTorque);
    v.Field("_maxTorque", _maxTorque);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::CoinController);
