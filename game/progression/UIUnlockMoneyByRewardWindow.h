#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/UIUnlockResourceWindow.h"

namespace Game {

// The offer of money for a rewarded advertisement.
class UIUnlockMoneyByRewardWindow : public UIUnlockResourceWindow {
public:
    void Initialize(engine::GameObject* blockInputPanel) override;
    // The amount with its digits grouped, after a "+".
    void ShowMoneyReward(const UIUnlockResourceWindowShowArgs& args, std::int64_t amount);

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Text> _moneyAmountText;
    engine::Ref<engine::ui::Image> _coinIcon;
};

} // namespace Game
