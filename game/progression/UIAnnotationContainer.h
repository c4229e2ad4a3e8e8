#pragma once

#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "game/utilities/Timer.h"

namespace Game {

// A small label box that fades and slides in, stays, then fades out and goes back to where it
// started. Stepped by its owner each frame.
class UIAnnotationContainer : public engine::Behaviour {
public:
    void Initialize();
    // Hidden at its initial position; running timers are left as they are.
    void Reset();
    void Hide();
    // Restarts the in phase; an out phase still running keeps setting the alpha until it ends.
    void BeginAnimation();
    void ManualUpdate();

    void Fields(engine::FieldVisitor& v) override;

private:
    void StepIn();
    void StepOut();

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _inDelay = 0.0f;
    float _inDuration = 0.5f;
    engine::AnimationCurve _fadeInAnimationCurve;
    engine::AnimationCurve _translationInAnimationCurve;
    engine::Vector2 _inFromOffset{0.0f, -10.0f};
    engine::Vector2 _inToOffset{0.0f, 0.0f};
    float _outDuration = 0.5f;
    engine::AnimationCurve _fadeOutAnimationCurve;
    float _keepDuration = 0.0f;
    std::unique_ptr<Utilities::Timer> _inTimer;
    std::unique_ptr<Utilities::Timer> _outTimer;
    engine::Vector2 _initialPosition{0.0f, 0.0f};
};

} // namespace Game
