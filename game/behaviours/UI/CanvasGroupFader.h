#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/utilities/Timer.h"

namespace Utilities {

// An owner-stepped fade of a canvas group's alpha on the scaled frame clock. A new fade
// replaces the running one and starts from the current alpha.
class CanvasGroupFader : public engine::Behaviour {
public:
    void Initialize() {}
    // A negative duration takes _fadeInDuration.
    void FadeIn(float fadeInDuration);
    void FadeOut();
    void ManualUpdate();
    void StopTimers();
    // Does not stop a running fade.
    void SetAlpha(float alpha);

    bool IsFadingIn() const { return _fadeInTimer != nullptr; }
    bool IsFadingOut() const { return _fadeOutTimer != nullptr; }
    // For the owner's listeners; the fader raises neither.
    engine::Event<>& OnFadeInCallback() { return _onFadeInCallback; }
    engine::Event<>& OnFadeOutCallback() { return _onFadeOutCallback; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void BeginFade(float toAlpha, float duration, std::unique_ptr<Timer>& timer);
    void StepFade(std::unique_ptr<Timer>& timer);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _fadeInDuration = 0.5f;
    float _fadeOutDuration = 0.5f;
    engine::Event<> _onFadeInCallback;
    engine::Event<> _onFadeOutCallback;
    std::unique_ptr<Timer> _fadeInTimer;
    std::unique_ptr<Timer> _fadeOutTimer;
    float _fromAlpha = 0.0f;
    float _toAlpha = 1.0f;
};

} // namespace Utilities
