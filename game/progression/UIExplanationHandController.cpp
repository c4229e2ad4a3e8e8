/*
 * Moves a hand image between two anchors in a repeating glide computed from the frame time.
 * BeginAnimation stores the start time and ManualUpdate derives the position from it, so no
 * progress is accumulated between frames. Show and Hide switch the image's object and leave the
 * start time alone.
 */
#include "game/progression/UIExplanationHandController.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/behaviours/PlayableUtilities/EasingFunctions.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

void UIExplanationHandController::BeginAnimation()
{
    // Written as a negated comparison so that NaN is reported along with zero and negative
    // durations.
    if (!(_animationDuration > 0.0f)) {
        Utilities::LoggerProxy::LogError("[UIExplanationHandController.BeginAnimation] " + Name() +
                                         ": _animationDuration is not positive; the hand stays still");
    }
    _startTime = engine::Time::FrameTime();
}

void UIExplanationHandController::ManualUpdate()
{
    // _startTime is -1 until BeginAnimation runs, so the hand is not moved before then.
    if (_startTime < 0.0f || !_handImageAnchor || !_fromAnchor || !_fromPosition) {
        return;
    }
    // A glide of no length cannot be divided into phases: the hand stays at the start.
    const float phase = _animationDuration > 0.0f
                            ? std::fmod(engine::Time::FrameTime() - _startTime, _animationDuration) / _animationDuration
                            : 0.0f;
    // With a duration of 1, 2.25 seconds after the start gives phase 0.25, in the third glide.
    const float e = engine::Clamp01(PlayableUtilities::EasingFunctions::EaseOutSine(phase));
    // _fromPosition is the end of the glide, whatever its name suggests; both anchors are read
    // again on each update.
    _handImageAnchor->SetAnchoredPosition(
        engine::Vector2::Lerp(_fromAnchor->AnchoredPosition(), _fromPosition->AnchoredPosition(), e));
}

void UIExplanationHandController::Show()
{
    if (_handImageAnchor) {
        _handImageAnchor->GetGameObject()->SetActive(true);
    }
}

void UIExplanationHandController::Hide()
{
    if (_handImageAnchor) {
        _handImageAnchor->GetGameObject()->SetActive(false);
    }
}

void UIExplanationHandController::Fields(engine::FieldVisitor& v)
{
    v.Field("_animationDuration", _animationDuration);
    v.Field("_handImageAnchor", _handImageAnchor);
    v.Field("_fromAnchor", _fromAnchor);
    v.Field("_fromPosition", _fromPosition);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIExplanationHandController);
