/*
 * Sets a rectangle's scale from the time since its animation began. Awake may call Initialize,
 * which may in turn call BeginAnimation; otherwise the owner makes those calls, then calls
 * ManualUpdate repeatedly. The scale is worked out afresh from the time given, so skipped frames
 * build up no error.
 */
#include "game/behaviours/PlayableUtilities/UIPingPongScaleAnimationController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/utilities/MathUtilities.h"

namespace PlayableUtilities {

void UIPingPongScaleAnimationController::Awake()
{
    if (_autoInitializeOnAwake) {
        Initialize();
    }
}

void UIPingPongScaleAnimationController::Initialize()
{
    // Keeps a repeated call from taking the default scale again from a rectangle that is in
    // mid-pulse.
    if (IsInitialized()) {
        return;
    }
    UIControllerBase::Initialize();
    if (!_rectTransform.IsSet()) {
        _rectTransform = GetComponent<engine::RectTransform>();
    }
    if (const engine::RectTransform* rect = _rectTransform.Get()) {
        // Only x is kept and later written to both x and y, so a rectangle with unequal scales
        // becomes uniform once animated.
        _defaultScale = rect->LocalScale().x;
    }
    if (_autoStartOnAwake) {
        BeginAnimation();
    }
}

// Calling this again restarts the cycle. A caller that passes its own time to ManualUpdate must
// use this same clock.
void UIPingPongScaleAnimationController::BeginAnimation() { _startedTime = engine::Time::FrameTime(); }

void UIPingPongScaleAnimationController::Show()
{
    // Switches the rectangle's object, which need not be this one, and does not run the base's
    // Show.
    if (engine::RectTransform* rect = _rectTransform.Get()) {
        rect->GetGameObject()->SetActive(true);
    }
}

void UIPingPongScaleAnimationController::Hide()
{
    if (engine::RectTransform* rect = _rectTransform.Get()) {
        rect->GetGameObject()->SetActive(false);
    }
}

void UIPingPongScaleAnimationController::ManualUpdate(float now)
{
    engine::RectTransform* rect = _rectTransform.Get();
    // The start time begins at minus infinity, so a negative value means that the animation has
    // not begun.
    if (!IsInitialized() || _startedTime < 0.0f || rect == nullptr) {
        return;
    }
    // The phase is the elapsed part of the current cycle: with a duration of 0.5, 0.6 seconds
    // after the start gives 1.2, and Fract leaves 0.2. The duration must not be zero.
    const float phase = Utilities::MathUtilities::Fract((now - _startedTime) / _pingpongDuration);
    const float scale = Utilities::MathUtilities::PingPong(_defaultScale, _pingpongScale, phase);
    rect->SetLocalScale({scale, scale, 1.0f});
}

void UIPingPongScaleAnimationController::Fields(engine::FieldVisitor& v)
{
    UIControllerBase::Fields(v);
    v.Field("_rectTransform", _rectTransform);
    v.Field("_pingpongScale", _pingpongScale);
    v.Field("_pingpongDuration", _pingpongDuration);
    v.Field("_autoInitializeOnAwake", _autoInitializeOnAwake);
    v.Field("_autoStartOnAwake", _autoStartOnAwake);
}

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::UIPingPongScaleAnimationController);
