#pragma once

#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Utilities {

// A panel image hidden at creation that BeginAnimation shows and fades along a curve on the
// physics clock; the image stays at the final alpha.
class UIPanelFader : public engine::Behaviour {
public:
    // Hides the image at its current colour.
    void Init();
    void BeginAnimation();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void ApplyCurrentColor();

    engine::Ref<engine::ui::Image> _panelImage;
    engine::AnimationCurve _fadeAnimationCurve;
    float _fromAlpha = 0.0f;
    float _toAlpha = 1.0f;
    float _fadeDuration = 0.0f;
    engine::Color _defaultColor;
    engine::Color _currentColor;
    // Minus infinity while not fading.
    float _fadeStartTime = -std::numeric_limits<float>::infinity();
};

} // namespace Utilities
