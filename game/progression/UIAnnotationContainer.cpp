/*
 * Runs a box through a delayed fade and slide in, a stay, and a fade out. Each phase has its own
 * timer, and a null timer means that phase is idle; the end of the in timer creates the out timer,
 * whose delay is the stay. Initialize has to come first, since it records the position that slides
 * are measured from and that Reset returns to.
 */
#include "game/progression/UIAnnotationContainer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"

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

void UIAnnotationContainer::Initialize()
{
    if (_rectTransform) {
        _initialPosition = _rectTransform->AnchoredPosition();
    }
    Reset();
}

void UIAnnotationContainer::Reset()
{
    Hide();
    if (_rectTransform) {
        _rectTransform->SetAnchoredPosition(_initialPosition);
    }
}

void UIAnnotationContainer::Hide()
{
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(0.0f);
    }
}

void UIAnnotationContainer::BeginAnimation()
{
    Reset();
    _inTimer = StartedTimer(_inDuration, _inDelay);
}

void UIAnnotationContainer::ManualUpdate()
{
    StepIn();
    // Comes second, so an out timer made by StepIn gets its first update in the same call.
    StepOut();
}

void UIAnnotationContainer::StepIn()
{
    if (!_inTimer) {
        return;
    }
    const bool completed = _inTimer->ManualUpdate();
    const float t = _inTimer->Rate();
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(_fadeInAnimationCurve.Evaluate(t));
    }
    if (_rectTransform) {
        // Clamped, so a curve that overshoots cannot push the box beyond _inToOffset. With the
        // default offsets a slide of 0.5 puts it at y -5 from its initial position.
        const float slide = engine::Clamp01(_translationInAnimationCurve.Evaluate(t));
        _rectTransform->SetAnchoredPosition(_initialPosition + engine::Vector2::Lerp(_inFromOffset, _inToOffset, slide));
    }
    if (completed) {
        _inTimer.reset();
        _outTimer = StartedTimer(_outDuration, _keepDuration);
    }
}

void UIAnnotationContainer::StepOut()
{
    if (!_outTimer) {
        return;
    }
    const bool completed = _outTimer->ManualUpdate();
    // This also runs while the stay lasts, so the out curve sets the alpha from the end of the in
    // phase on.
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(_fadeOutAnimationCurve.Evaluate(_outTimer->Rate()));
    }
    if (completed) {
        _outTimer.reset();
        Reset();
    }
}

void UIAnnotationContainer::Fields(engine::FieldVisitor& v)
{
    v.Field("_rectTransform", _rectTransform);
    v.Field("_canvasGroup", _canvasGroup);
    v.Field("_inDelay", _inDelay);
    v.Field("_inDuration", _inDuration);
    v.Field("_fadeInAnimationCurve", _fadeInAnimationCurve);
    v.Field("_translationInAnimationCurve", _translationInAnimationCurve);
    v.Field("_inFromOffset", _inFromOffset);
    v.Field("_inToOffset", _inToOffset);
    v.Field("_outDuration", _outDuration);
    v.Field("_fadeOutAnimationCurve", _fadeOutAnimationCurve);
    v.Field("_keepDuration", _keepDuration);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIAnnotationContainer);
