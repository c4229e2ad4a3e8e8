/*
 * Fades a canvas group's alpha over frame time, one fade at a time. FadeIn and FadeOut both go
 * through BeginFade, which sets the end values and starts one of two timers; ManualUpdate has to
 * be called for the alpha to change.
 */
#include "game/behaviours/UI/CanvasGroupFader.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/behaviours/ReportUnsetField.h"

namespace Utilities {

void CanvasGroupFader::Awake() { ReportUnsetField(*this, _canvasGroup, "CanvasGroupFader.Awake", "_canvasGroup"); }

void CanvasGroupFader::FadeIn(float fadeInDuration)
{
    // A negative duration selects the configured one; 0 is taken as given.
    BeginFade(1.0f, fadeInDuration >= 0.0f ? fadeInDuration : _fadeInDuration, _fadeInTimer);
}

void CanvasGroupFader::FadeOut() { BeginFade(0.0f, _fadeOutDuration, _fadeOutTimer); }

void CanvasGroupFader::BeginFade(float toAlpha, float duration, std::unique_ptr<Timer>& timer)
{
    StopTimers();
    if (!_canvasGroup) {
        return;
    }
    // Starting from the present alpha avoids a jump when a fade is interrupted: a fade-out begun
    // at 0.4 passes 0.2 at half its time.
    _fromAlpha = _canvasGroup->Alpha();
    _toAlpha = toAlpha;
    timer = std::make_unique<Timer>(duration);
    timer->Start(engine::Time::FrameTime());
}

void CanvasGroupFader::ManualUpdate()
{
    StepFade(_fadeInTimer);
    StepFade(_fadeOutTimer);
}

void CanvasGroupFader::StepFade(std::unique_ptr<Timer>& timer)
{
    if (!timer || !_canvasGroup) {
        return;
    }
    timer->ManualUpdate();
    _canvasGroup->SetAlpha(_fromAlpha + (_toAlpha - _fromAlpha) * timer->Rate());
    // Checked after the alpha is written, so the final value is applied before the timer goes.
    if (timer->IsCompleted()) {
        StopTimers();
    }
}

void CanvasGroupFader::StopTimers()
{
    _fadeInTimer.reset();
    _fadeOutTimer.reset();
}

// Does not stop a running fade, whose next step overwrites this value.
void CanvasGroupFader::SetAlpha(float alpha)
{
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(alpha);
    }
}

void CanvasGroupFader::Fields(engine::FieldVisitor& v)
{
    v.Field("_canvasGroup", _canvasGroup);
    v.Field("_fadeInDuration", _fadeInDuration);
    v.Field("_fadeOutDuration", _fadeOutDuration);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::CanvasGroupFader);
