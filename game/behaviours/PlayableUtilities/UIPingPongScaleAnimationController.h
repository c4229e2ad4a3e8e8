#pragma once

#include <limits>

#include "engine/core/Ref.h"
#include "engine/time/Time.h"
#include "game/behaviours/UI/UIControllerBase.h"

namespace engine {
class RectTransform;
}

namespace PlayableUtilities {

// Pulses a rectangle's uniform scale between its own scale and a larger one, one cycle per
// duration, stepped by its owner.
class UIPingPongScaleAnimationController : public Utilities::UIControllerBase {
public:
    // Once only: takes the rectangle (its own when unset) and its x scale as the default.
    void Initialize() override;
    void BeginAnimation();
    void Show() override;
    void Hide() override;
    // Deliberately not the base's virtual step (a parameter list of its own hides it instead of
    // overriding it): a call through the base does not animate.
    void ManualUpdate(float now = engine::Time::FrameTime());

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    float _pingpongScale = 1.2f;
    float _pingpongDuration = 0.5f;
    bool _autoInitializeOnAwake = false;
    bool _autoStartOnAwake = false;
    float _startedTime = -std::numeric_limits<float>::infinity();
    float _defaultScale = 1.0f;
};

} // namespace PlayableUtilities
