/*
 * Holds the state and steps of a single coin that is driven from outside: the manager and the
 * target come in with ManualUpdate and are not stored. BeginAnimation supplies the start point,
 * scatter offset and final scale of a run. The private steps split the run into a scatter and a
 * move, and _isCompleted with OnReachedUI tells the owner of the end.
 */
#pragma once

#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "game/utilities/Timer.h"

namespace Game {

class UIManager;

// One coin of a burst: it scatters from the start point, waits, then flies to a target that
// may move, shrinking on the way, and hides on arrival.
class UICoin : public engine::Behaviour {
public:
    // Carries the coin itself, so one handler can serve a whole pool.
    engine::Event<UICoin*> OnReachedUI;

    bool IsCompleted() const { return _isCompleted; }
    engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }

    // UIGetCoinAnimationController calls this after giving the coin its local position and scale.
    void Initialize();
    void Show();
    void Hide();
    void BeginAnimation(const engine::Vector2& from, const engine::Vector2& offset, float targetScale);
    void ManualUpdate(const UIManager& uiManager, const engine::RectTransform& target);

    void Fields(engine::FieldVisitor& v) override;

private:
    void StepScatter();
    void StepMove(const UIManager& uiManager, const engine::RectTransform& target);

    engine::Ref<engine::RectTransform> _rectTransform;
    float _scatterDuration = 0.4f;
    engine::AnimationCurve _scatterCurve;
    float _minMoveToUIDelay = 0.5f;
    float _maxMoveToUIDelay = 1.0f;
    float _minMoveToUIDuration = 0.4f;
    float _maxMoveToUIDuration = 0.8f;
    engine::AnimationCurve _moveCurve;
    engine::AnimationCurve _scaleCurve;
    // The coin owns both timers, which are null until created.
    std::unique_ptr<Utilities::Timer> _scatterTimer;
    std::unique_ptr<Utilities::Timer> _moveTimer;
    engine::Vector2 _initialPosition{0.0f, 0.0f};
    engine::Vector2 _scatteredPosition{0.0f, 0.0f};
    engine::Vector2 _initialScale{0.0f, 0.0f};
    engine::Vector2 _targetScale{0.0f, 0.0f};
    bool _isCompleted = false;
};

} // namespace Game
