#pragma once

#include "engine/core/Ref.h"
#include "game/hypercasual/DebugMenuBase.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace Game {

class UIManager;

// The game's part of the debug menu: a slider that sets the player's money.
class DebugMenuExtend : public Vornik::DebugMenuBase {
public:
    void ManualStart(Vornik::HyperCasual::SystemService& hub) override;
    // The balance becomes the value truncated to a whole number (saturated to the 32-bit range).
    void OnMoneyAmountSliderValueChanged(float value);
    void SetUIManager(UIManager* uiManager);

    void Fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::Slider> _moneyAmountSlider;
    engine::Ref<engine::Text> _moneyAmountCurrentValueText;

private:
    engine::Ref<UIManager> _uiManager;
};

} // namespace Game
