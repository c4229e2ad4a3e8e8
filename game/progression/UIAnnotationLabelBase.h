#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Text.h"
#include "game/utilities/Timer.h"

namespace Game {

// A pooled text label over the fight: it fades on one curve and may slide toward an end point
// on another, both on the game clock from a start on the physics clock. Stepped by its pool.
class UIAnnotationLabelBase : public engine::Behaviour {
public:
    void ManualUpdate();
    void ManualStart() { Reset(); }
    // Unused: the anchor is inactive until shown.
    void Reset();
    void StopTimers();
    void Hide() {}
    // The text a label shows for a requested one.
    virtual std::string ContentBuilder(const std::string& content) const { return content; }

    bool IsInUse() const { return _anchorObj && _anchorObj->ActiveSelf(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    // Shows the label at `start`; unless onlyFade it slides from there to `target`.
    void BeginShow(const engine::Vector3& start, const engine::Vector3& target, const engine::Vector3& scale,
                   const std::string& content, bool onlyFade);
    engine::Text* LabelText() const { return _text.Get(); }

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vector3 _translationOffset{0.0f, 0.0f, 0.0f};

private:
    void SetAlpha(float alpha);
    void StepFade();
    void StepTranslation();

    engine::Ref<engine::GameObject> _anchorObj;
    engine::Ref<engine::Text> _text;
    engine::AnimationCurve _fadeAnimationCurve;
    float _fadeDuration = 1.0f;
    float _fadeDelay = 0.0f;
    engine::AnimationCurve _translationAnimationCurve;
    float _translationDuration = 1.0f;
    float _translationDelay = 0.0f;
    std::unique_ptr<Utilities::Timer> _fadeTimer;
    std::unique_ptr<Utilities::Timer> _translationTimer;
    engine::Vector3 _targetLocalPosition{0.0f, 0.0f, 0.0f};
};

} // namespace Game
