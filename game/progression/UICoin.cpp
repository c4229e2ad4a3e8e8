/*
 * Flies a coin in two timed phases: it scatters from a start point, waits a random delay, then
 * moves to a target while its scale changes. BeginAnimation starts the first phase, the end of
 * that creates the timer of the second, and the end of the second hides the coin and raises
 * OnReachedUI. Initialize has to run before the first flight, as it records the scale that the
 * change starts from.
 */
#include "game/progression/UICoin.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "game/progression/UIManager.h"

namespace Game {

void UICoin::Initialize()
{
    // Read before any flight, because a later call would record whatever scale the last move left.
    if (_rectTransform) {
        const engine::Vector3 scale = _rectTransform->LocalScale();
        _initialScale = {scale.x, scale.y};
    }
    Hide();
}

void UICoin::Show() { GetGameObject()->SetActive(true); }

void UICoin::Hide() { GetGameObject()->SetActive(false); }

void UICoin::BeginAnimation(const engine::Vector2& from, const engine::Vector2& offset, float targetScale)
{
    // Both timers go, so a coin restarted in mid-flight does not carry on with its old move.
    _scatterTimer.reset();
    _moveTimer.reset();
    if (_rectTransform) {
        _rectTransform->SetAnchoredPosition(from);
    }
    _initialPosition = from;
    _targetScale = {targetScale, targetScale};
    _isCompleted = false;
    // From (10, 20) with an offset of (30, -5) the coin scatters to (40, 15), which is also where
    // the move starts.
    _scatteredPosition = from + offset;
    Show();
    _scatterTimer = std::make_unique<Utilities::Timer>(_scatterDuration);
    _scatterTimer->Start();
}

void UICoin::ManualUpdate(const UIManager& uiManager, const engine::RectTransform& target)
{
    // Scatter goes first, so a move timer it creates gets its first update in the same call.
    StepScatter();
    StepMove(uiManager, target);
}

void UICoin::StepScatter()
{
    if (!_scatterTimer) {
        return;
    }
    const bool completed = _scatterTimer->ManualUpdate();
    const float a = engine::Clamp01(_scatterCurve.Evaluate(_scatterTimer->Rate()));
    if (_rectTransform) {
        _rectTransform->SetAnchoredPosition(engine::Vector2::Lerp(_initialPosition, _scatteredPosition, a));
    }
    if (completed) {
        _scatterTimer.reset();
        // Delay and duration are drawn anew for each flight, so coins that start together can
        // arrive apart.
        const float delay = engine::Random::Range(_minMoveToUIDelay, _maxMoveToUIDelay);
        _moveTimer = std::make_unique<Utilities::Timer>(engine::Random::Range(_minMoveToUIDuration, _maxMoveToUIDuration));
        _moveTimer->SetDelay(delay);
        _moveTimer->Start();
    }
}

// The destination is taken again every frame, so the coin follows a moving target.
void UICoin::StepMove(const UIManager& uiManager, const engine::RectTransform& target)
{
    if (!_moveTimer) {
        return;
    }
    const bool completed = _moveTimer->ManualUpdate();
    const float t = _moveTimer->Rate();
    if (_rectTransform) {
        const engine::Vector2 destination = uiManager.GetLerpAnchoredPosition(*_rectTransform, target);
        // Interpolates from the fixed scattered point, not from the current position, so the curve
        // alone sets the share of the way covered.
        _rectTransform->SetAnchoredPosition(
            engine::Vector2::Lerp(_scatteredPosition, destination, engine::Clamp01(_moveCurve.Evaluate(t))));
        // With an initial scale of 1, a target of 0.5 and s at 0.5, x and y become 0.75.
        const float s = engine::Clamp01(_scaleCurve.Evaluate(t));
        _rectTransform->SetLocalScale({engine::Lerp(_initialScale.x, _targetScale.x, s),
                                       engine::Lerp(_initialScale.y, _targetScale.y, s), 0.0f});
    }
    if (completed) {
        // Timer, flag and visibility are settled before the event is raised last, so a listener
        // may call BeginAnimation on this coin and nothing here undoes it.
        _moveTimer.reset();
        _isCompleted = true;
        Hide();
        OnReachedUI.Raise(this);
    }
}

// Only the settings are listed; Initialize and BeginAnimation set up the running state.
void UICoin::Fields(engine::FieldVisitor& v)
{
    v.Field("_rectTransform", _rectTransform);
    v.Field("_scatterDuration", _scatterDuration);
    v.Field("_scatterCurve", _scatterCurve);
    v.Field("_minMoveToUIDelay", _minMoveToUIDelay);
    v.Field("_maxMoveToUIDelay", _maxMoveToUIDelay);
    v.Field("_minMoveToUIDuration", _minMoveToUIDuration);
    v.Field("_maxMoveToUIDuration", _maxMoveToUIDuration);
    v.Field("_moveCurve", _moveCurve);
    v.Field("_scaleCurve", _scaleCurve);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UICoin);
