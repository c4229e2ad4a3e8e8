/*
 * Fills the price, label and level texts of an upgrade button and recolours the price against the
 * money passed to ManualUpdate. Text references that are unset are skipped.
 */
#include "game/progression/UIReinforcementButton.h"

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void UIReinforcementButton::SetPrice(std::int32_t price)
{
    // Kept even without a text, as Price() reads it too.
    _price = price;
    if (_priceText) {
        _priceText->SetText(std::to_string(price));
    }
}

void UIReinforcementButton::SetLabel(const std::string& label)
{
    if (_labelText) {
        _labelText->SetText(label);
    }
}

void UIReinforcementButton::SetLevel(std::int32_t level)
{
    if (_levelText) {
        _levelText->SetText("Lv." + std::to_string(level + 1));
    }
}

void UIReinforcementButton::ManualUpdate(std::int64_t money)
{
    UIButtonBase::ManualUpdate();
    if (_priceText) {
        // Exactly enough money counts as affordable: a price of 100 is white with 100 and red with
        // 99.
        _priceText->color = money >= _price ? engine::Color(1, 1, 1, 1) : engine::Color(1, 0, 0, 1);
    }
}

void UIReinforcementButton::Fields(engine::FieldVisitor& v)
{
    UIButtonBase::Fields(v);
    v.Field("_id", _id);
    v.Field("_priceText", _priceText);
    v.Field("_labelText", _labelText);
    v.Field("_levelText", _levelText);
    v.Field("_price", _price);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIReinforcementButton);
