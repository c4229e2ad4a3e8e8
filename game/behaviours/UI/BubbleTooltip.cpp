/*
 * Shows a bubble for a limited time and moves it along a curve meanwhile. Either StartAnimation
 * replaces both timers, activates the object and records where the movement starts; FixedUpdate
 * then steps the timers. The move timer drives Move, while the fade timer decides when
 * EndAnimation hides the object.
 */
#include "game/behaviours/UI/BubbleTooltip.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace Utilities {

void BubbleTooltip::Initialize() { GetGameObject()->SetActive(false); }

void BubbleTooltip::StartAnimation(std::string_view /*text*/, const engine::Vector3& position)
{
    // Dropping the old timers first lets a bubble be started again while it is still showing.
    StopTimer();
    StartTimer();
    GetGameObject()->SetActive(true);
    engine::Transform* transform = GetTransform();
    if (_isWorldSpace) {
        // Placed after StartTimer, so this position has the last word over a Move(0) raised by the
        // start.
        transform->SetPosition(position);
    } else {
        transform->SetLocalPosition(position);
    }
    _initialWorldPosition = position;
    // Read back after placing, so it is a local position in both modes; Move uses it only when
    // _isWorldSpace is off.
    _initialLocalPosition = transform->LocalPosition();
    // Otherwise Move would go on following the target of an earlier display.
    _targetTransform = nullptr;
    _offsetPosition = engine::Vector3::zero;
}

void BubbleTooltip::StartAnimation(std::string_view /*text*/, engine::Transform& targetTransform,
                                   float offsetToCameraRate)
{
    StopTimer();
    StartTimer();
    GetGameObject()->SetActive(true);
    const engine::Vector3 position = targetTransform.Position();
    GetTransform()->SetPosition(position);
    _initialWorldPosition = position;
    _offsetToCameraRate = offsetToCameraRate;
    _targetTransform = &targetTransform;
    // Each start clears the offset, so SetOffsetPosition has to be called after StartAnimation.
    _offsetPosition = engine::Vector3::zero;
}

void BubbleTooltip::EndAnimation()
{
    StopTimer();
    GetGameObject()->SetActive(false);
}

// Leaves the bubble visible where it stands; EndAnimation is what hides it. Calling it without
// timers does nothing.
void BubbleTooltip::StopTimer()
{
    if (_moveAnimationTimer) {
        _moveAnimationTimer->Stop();
        _moveAnimationTimer.reset();
    }
    if (_fadeAnimationTimer) {
        _fadeAnimationTimer->Stop();
        _fadeAnimationTimer.reset();
    }
}

void BubbleTooltip::StartTimer()
{
    _fadeAnimationTimer = std::make_unique<Timer>(_fadeAnimationDuration);
    _moveAnimationTimer = std::make_unique<Timer>(_moveAnimationDuration);
    // The callbacks capture this, which holds because the bubble owns the timer they belong to.
    _moveAnimationTimer->OnStarted.Subscribe([this] { Move(0.0f); });
    _moveAnimationTimer->OnUpdate.Subscribe([this](float rate) { Move(rate); });
    _fadeAnimationTimer->Start();
    _moveAnimationTimer->Start();
}

void BubbleTooltip::FixedUpdate()
{
    // The display ends on the fade timer's completing step, taken from its result so that the
    // timer is not dropped inside its own step.
    if (_fadeAnimationTimer && _fadeAnimationTimer->ManualFixedUpdate()) {
        EndAnimation();
    }
    // Null once EndAnimation has run above, so no move follows the hiding. A move longer than the
    // display is cut off: with durations of 2 and 1 it gets about halfway.
    if (_moveAnimationTimer) {
        _moveAnimationTimer->ManualFixedUpdate();
    }
}

void BubbleTooltip::Move(float rate)
{
    // Clamped, so a curve that overshoots cannot carry the bubble past either end. From (0, 0, 0)
    // to (0, 2, 0), a = 0.25 gives (0, 0.5, 0).
    const float a = engine::Clamp01(_moveAnimationCurve.Evaluate(rate));
    const engine::Vector3 m = _moveFromPosition + (_moveToPosition - _moveFromPosition) * a;
    const engine::Camera* camera = engine::Camera::main();
    engine::Transform* transform = GetTransform();
    if (_targetTransform) {
        const engine::Vector3 target = _targetTransform->Position();
        // Without a camera both ends of the Lerp are the target, so the rate has no effect. With a
        // camera 10 units away, a rate of 0.1 brings the bubble 1 unit closer to it.
        const engine::Vector3 toward = camera ? camera->GetTransform()->Position() : target;
        transform->SetPosition(_offsetPosition + m +
                               engine::Vector3::Lerp(target, toward, engine::Clamp01(_offsetToCameraRate)));
    } else if (_isWorldSpace) {
        transform->SetPosition(m + _initialWorldPosition);
    } else {
        transform->SetLocalPosition(m + _initialLocalPosition);
    }
    // Turned after the move, since the direction to the camera depends on the new position.
    if (_useLookAtCamera && camera != nullptr) {
        transform->LookAt(camera->GetTransform()->Position());
    }
}

void BubbleTooltip::Fields(engine::FieldVisitor& v)
{
    v.Field("_isWorldSpace", _isWorldSpace);
    v.Field("_useLookAtCamera", _useLookAtCamera);
    v.Field("_fadeAnimationCurve", _fadeAnimationCurve);
    v.Field("_fadeAnimationDuration", _fadeAnimationDuration);
    v.Field("_fadeFromOpacity", _fadeFromOpacity);
    v.Field("_fadeToOpacity", _fadeToOpacity);
    v.Field("_moveAnimationCurve", _moveAnimationCurve);
    v.Field("_moveAnimationDuration", _moveAnimationDuration);
    v.Field("_moveFromPosition", _moveFromPosition);
    v.Field("_moveToPosition", _moveToPosition);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::BubbleTooltip);
