/*
 * Extends the unlock window with a money amount and a coin icon, both optional. Initialize hides
 * the coin, and ShowMoneyReward brings it up with the amount once the base window has been shown.
 */
#include "game/progression/UIUnlockMoneyByRewardWindow.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/NumberFormat.h"

namespace Game {

void UIUnlockMoneyByRewardWindow::Initialize(engine::GameObject* blockInputPanel)
{
    UIUnlockResourceWindow::Initialize(blockInputPanel);
    if (_moneyAmountText) {
        _moneyAmountText->GetGameObject()->SetActive(true);
    }
    if (_coinIcon) {
        _coinIcon->GetGameObject()->SetActive(false);
    }
}

void UIUnlockMoneyByRewardWindow::ShowMoneyReward(const UIUnlockResourceWindowShowArgs& args, std::int64_t amount)
{
    Show(args);
    if (_moneyAmountText) {
        // The double holds whole amounts exactly up to 2^53; 12500 gives a text such as "+12,500".
        _moneyAmountText->SetText("+" + engine::NumberFormat::Format(static_cast<double>(amount), "N0"));
    }
    if (_coinIcon) {
        _coinIcon->GetGameObject()->SetActive(true);
    }
}

void UIUnlockMoneyByRewardWindow::Fields(engine::FieldVisitor& v)
{
    UIUnlockResourceWindow::Fields(v);
    v.Field("_moneyAmountText", _moneyAmountText);
    v.Field("_coinIcon", _coinIcon);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIUnlockMoneyByRewardWindow);
