/*
 * Fades a text label on one timer and, if asked, moves it to an end point on a second one.
 * BeginShow activates the anchor, sets the starting state and creates the timers; ManualUpdate
 * advances them, and a step drops its timer when done, so a null timer means nothing to do. The
 * end of both leaves the anchor active; Reset deactivates it and so ends IsInUse.
 */
#include "game/progression/UIAnnotationLabelBase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"

namespace Game {

namespace {

std::unique_ptr<Utilities::Timer> StartedTimer(float duration, float delay)
{
    auto timer = std::make_unique<Utilities::Timer>(duration);
    timer->SetDelay(delay);
    timer->Start();
    return timer;
}

} // namespace

void UIAnnotationLabelBase::BeginShow(const engine::Vector3& start, const engine::Vector3& target,
                                      const engine::Vector3& scale, const std::string& content, bool onlyFade)
{
    if (_anchorObj) {
        _anchorObj->SetActive(true);
    }
    if (_text) {
        _text->SetText(content);
    }
    _targetLocalPosition = target;
    // Set at once, so a reused label does not appear with the alpha its last fade left.
    SetAlpha(_fadeAnimationCurve.Evaluate(0.0f));
    if (_rectTransform) {
        _rectTransform->SetLocalScale(scale);
        _rectTransform->SetLocalPosition(start);
    }
    _fadeTimer = StartedTimer(_fadeDuration, _fadeDelay);
    if (onlyFade) {
        // A reused label may still be sliding; without this the old timer would pull it toward the
        // new target.
        _translationTimer.reset();
    } else {
        _translationTimer = StartedTimer(_translationDuration, _translationDelay);
    }
}

void UIAnnotationLabelBase::ManualUpdate()
{
    StepFade();
    StepTranslation();
}

void UIAnnotationLabelBase::StepFade()
{
    if (!_fadeTimer) {
        return;
    }
    if (_fadeTimer->ManualUpdate()) {
        // Sets the curve's end value outright, whatever rate the frame before had reached.
        SetAlpha(_fadeAnimationCurve.Evaluate(1.0f));
        _fadeTimer.reset();
        return;
    }
    SetAlpha(_fadeAnimationCurve.Evaluate(engine::Clamp01(_fadeTimer->Rate())));
}

// Eases from wherever the label is now, so the factor is a share of the remaining way.
void UIAnnotationLabelBase::StepTranslation()
{
    if (!_translationTimer || !_rectTransform) {
        return;
    }
    if (_translationTimer->ManualUpdate()) {
        _rectTransform->SetLocalPosition(_targetLocalPosition);
        _translationTimer.reset();
        return;
    }
    const float k = engine::Clamp01(_translationAnimationCurve.Evaluate(engine::Clamp01(_translationTimer->Rate())));
    const engine::Vector3 current = _rectTransform->LocalPosition();
    // With 100 to go and k at 0.5 on two frames, the label moves 50 and then 25. The branch above
    // sets the exact target once the timer completes.
    _rectTransform->SetLocalPosition(current + (_targetLocalPosition - current) * k);
}

void UIAnnotationLabelBase::Reset()
{
    if (_anchorObj) {
        _anchorObj->SetActive(false);
    }
    // Without this a later ManualUpdate would go on fading and moving the inactive label.
    StopTimers();
}

void UIAnnotationLabelBase::StopTimers()
{
    _fadeTimer.reset();
    _translationTimer.reset();
}

void UIAnnotationLabelBase::SetAlpha(float alpha)
{
    if (_text) {
        _text->color.a = alpha;
    }
}

void UIAnnotationLabelBase::Fields(engine::FieldVisitor& v)
{
    v.Field("_rectTransform", _rectTransform);
    v.Field("_anchorObj", _anchorObj);
    v.Field("_text", _text);
    v.Field("_fadeAnimationCurve", _fadeAnimationCurve);
    v.Field("_fadeDuration", _fadeDuration);
    v.Field("_fadeDelay", _fadeDelay);
    v.Field("_translationAnimationCurve", _translationAnimationCurve);
    v.Field("_translationDuration", _translationDuration);
    v.Field("_translationDelay", _translationDelay);
    v.Field("_translationOffset", _translationOffset);
}

} // namespace Game
