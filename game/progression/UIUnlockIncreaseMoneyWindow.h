#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"
#include "game/progression/UIUnlockResourceWindow.h"

namespace engine {
class Template;
}

namespace Game {

// The treasure-box roulette: a pin swings to and fro over a fan of equal multiplier sectors,
// fastest at the centre, and the sector under it when it stops multiplies the amount.
class UIUnlockIncreaseMoneyWindow : public UIUnlockResourceWindow {
public:
    static constexpr const char* DefaultPrefabName = "v98";

    static std::string ResolveResourcesPath(std::string_view name, bool rawPrefabName);
    static std::shared_ptr<engine::Template> LoadPrefab(std::string_view name, bool rawPrefabName);

    void Initialize(engine::GameObject* blockInputPanel) override;
    using UIUnlockResourceWindow::Show;
    void Show(const UIUnlockResourceWindowShowArgs& args, std::int32_t moneyAmount);
    void UpdateRewardAmountDisplay(std::int32_t amount);
    // From the centre towards the right end at full speed.
    void StartRouletteAnimation();
    void StopRouletteAnimation() { _isRouletteAnimating = false; }
    // One frame of the swing on the scaled frame time; it never passes an end.
    void UpdateRouletteAnimation();
    void UpdatePinPosition();
    void ManualUpdateRoulette();
    // The multiplier under the pin, also shown as the amount it pays; 1 for a roulette whose
    // list is empty or whose ends are not in order.
    float GetRouletteResult(std::int32_t baseRewardMoney);
    void ShowRouletteResult(float multiplier, std::int32_t rewardAmount);
    // The multiplier times the amount, in single precision, rounded half to even.
    static std::int32_t MultipliedAmount(float multiplier, std::int32_t amount);

    bool IsRouletteAnimating() const { return _isRouletteAnimating; }
    float RouletteCurrentAngle() const { return _rouletteCurrentAngle; }

    void Fields(engine::FieldVisitor& v) override;

private:
    bool HasValidSectors() const;

    engine::Ref<engine::RectTransform> _rouletteContainer;
    engine::Ref<engine::RectTransform> _roulettePin;
    engine::Ref<engine::RectTransform> _layoutGroup;
    engine::Ref<engine::Text> _rewardAmountText;
    float _rouletteArcRadius = 420.0f;
    float _rouletteSpeed = 50.0f;
    float _rouletteMinSpeed = 30.0f;
    engine::Vector2 _pinPositionOffset{0.0f, -475.0f};
    float _rouletteMinAngle = -22.5f;
    float _rouletteMaxAngle = 22.5f;
    std::vector<float> _rouletteMultipliers{1.5f, 2.0f, 3.0f, 2.0f, 1.5f};
    bool _isRouletteAnimating = false;
    float _rouletteCurrentAngle = 0.0f;
    std::int32_t _rouletteDirection = 1;
    float _currentRouletteSpeed = 0.0f;
};

} // namespace Game
