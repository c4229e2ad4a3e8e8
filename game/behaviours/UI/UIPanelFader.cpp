/*
 * Fades an image's alpha in physics steps. Awake records the image's colour, BeginAnimation
 * restores it and stamps the start time, and FixedUpdate computes the alpha until the duration has
 * passed. The start time doubles as the running flag: a negative value means no fade.
 */
#include "game/behaviours/UI/UIPanelFader.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/behaviours/ReportUnsetField.h"

namespace Utilities {

void UIPanelFader::Awake()
{
    ReportUnsetField(*this, _panelImage, "UIPanelFader.Awake", "_panelImage");
    if (_panelImage) {
        // Must come before Init, which writes _currentColor back to the image and would otherwise
        // replace its own colour.
        _defaultColor = _currentColor = _panelImage->color;
    }
    Init();
}

void UIPanelFader::Init()
{
    if (_panelImage) {
        _panelImage->SetEnabled(false);
    }
    ApplyCurrentColor();
}

void UIPanelFader::BeginAnimation()
{
    if (_panelImage) {
        _panelImage->SetEnabled(true);
    }
    // A repeated fade starts from the recorded colour, not from the alpha the last one left.
    // _fromAlpha takes effect at the next physics step.
    _currentColor = _defaultColor;
    ApplyCurrentColor();
    _fadeStartTime = engine::Time::PhysicsTime();
}

void UIPanelFader::FixedUpdate()
{
    if (_fadeStartTime < 0.0f) {
        return;
    }
    const float t = engine::Clamp01((engine::Time::PhysicsTime() - _fadeStartTime) / _fadeDuration);
    const float k = engine::Clamp01(_fadeAnimationCurve.Evaluate(t));
    _currentColor.a = _fromAlpha + (_toAlpha - _fromAlpha) * k;
    ApplyCurrentColor();
    if (t >= 1.0f) {
        // Reset after the final alpha has been applied, so the last step is not lost.
        _fadeStartTime = -std::numeric_limits<float>::infinity();
    }
}

void UIPanelFader::ApplyCurrentColor()
{
    if (_panelImage) {
        _panelImage->color = _currentColor;
    }
}

void UIPanelFader::Fields(engine::FieldVisitor& v)
{
    v.Field("_panelImage", _panelImage);
    v.Field("_fadeAnimationCurve", _fadeAnimationCurve);
    v.Field("_fromAlpha", _fromAlpha);
    v.Field("_toAlpha", _toAlpha);
    v.Field("_fadeDuration", _fadeDuration);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::UIPanelFader);
