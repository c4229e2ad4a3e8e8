#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/UIAnnotationContainer.h"

namespace Game {

// The money counter of the tool bar. It trails a target amount: a set shows at once, an
// addition counts up one unit a step so that the whole addition takes _countUpDuration on the
// game clock. It holds no money of its own; the player record does.
class UIMoneyDisplay : public engine::Behaviour {
public:
    void Initialize();
    void Show();
    void Hide();
    void ManualUpdate();

    void SetMoney(std::int64_t money);
    void AddMoney(std::int64_t addAmount, bool useAnimate, bool showAnnotation);
    // A negative amount is ignored; 0 pauses a count-up until the next addition or set.
    void AnimateAddMoney(std::int64_t addAmount);
    // "+N" beside the counter for a positive amount.
    void ShowAddMoneyAnnotation(std::int64_t addAmount);

    // The target amount.
    std::int64_t GetCurrentMoney() const { return _currentMoney; }
    std::int64_t DisplayMoney() const { return _displayMoney; }
    bool IsCountingUp() const { return _lastUpdateTime >= 0.0f && _displayMoney < _currentMoney; }
    engine::RectTransform* SweepMoneyTargetRectTransform() const { return _sweepMoneyTargetRectTransform.Get(); }

    void UpdateDisplay();
    void UpdateBackgroundSize() {}
    // Below a million the plain integer; above it "M", "B" and "T" with one decimal below 10.
    static std::string FormatMoney(std::int64_t money);

    void Fields(engine::FieldVisitor& v) override;

private:
    void CountUp(float now);

    engine::Ref<engine::Text> _moneyText;
    engine::Ref<engine::ui::Image> _backgroundImage;
    std::int64_t _displayMoney = 0;
    float _countUpDuration = 0.3f;
    engine::AnimationCurve _countUpCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector2 _textPadding{0.0f, 0.0f};
    engine::Vector2 _backgroundPadding{20.0f, 10.0f};
    engine::Vector2 _backgroundOffset{0.0f, 0.0f};
    float _digitCountCoefPaddingX = 0.25f;
    engine::Ref<UIAnnotationContainer> _uiAddMoneyAnnotationContainer;
    engine::Ref<engine::Text> _uiAddMoneyAnnotationText;
    engine::Ref<engine::RectTransform> _sweepMoneyTargetRectTransform;
    std::int64_t _currentMoney = 0;
    float _currentDeltaDuration = 0.0f;
    // Minus infinity while idle.
    float _lastUpdateTime = -std::numeric_limits<float>::infinity();
};

} // namespace Game
