/*
 * Drives one item button: identity, icon, price, unlock level, and the look and click rule of its
 * current state. Setup runs through a chain of Initialize overloads that ends in the two-argument
 * one, which reports unset parts and starts the base button. SetState then paints the state, and
 * ManualUpdate refreshes what depends on the player's money and on whether an advertisement is
 * ready. The level must be set before SetState, because SetState is what decides between the lock
 * mark and the level box. References to parts are checked before use, so a button with missing
 * parts still runs.
 */
#include "game/progression/UISelectResourceItemButton.h"

#include <utility>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector3.h"
#include "game/behaviours/ReportUnsetField.h"

namespace Game {

namespace {

constexpr float LockedIconAlpha = 0.3f;
constexpr float AdMarkWaitingAlpha = 0.3f;

void SetObjectActive(engine::GameObject* object, bool active)
{
    if (object != nullptr) {
        object->SetActive(active);
    }
}

// Switches the whole object that carries the component, whereas SetComponentEnabled leaves the
// object alone and switches just the component.
template <class T>
void SetOwnerActive(T* component, bool active)
{
    if (component != nullptr) {
        component->GetGameObject()->SetActive(active);
    }
}

template <class T>
void SetComponentEnabled(T* component, bool enabled)
{
    if (component != nullptr) {
        component->SetEnabled(enabled);
    }
}

// Writes white along with the alpha, so a tint set on the graphic in its template is lost.
void SetAlpha(engine::Graphic* graphic, float alpha)
{
    if (graphic != nullptr) {
        graphic->color = engine::Color(1.0f, 1.0f, 1.0f, alpha);
    }
}

} // namespace

// Every longer overload ends here, so the unset parts are reported once per setup. The calls
// between overloads are virtual, so a subclass that overrides a shorter one also changes what the
// longer ones do.
void UISelectResourceItemButton::Initialize(const std::string& id, std::shared_ptr<engine::Sprite> icon)
{
    ReportMissingParts();
    UIButtonBase::Initialize();
    _id = id;
    if (_selectIconImage) {
        _selectIconImage->SetSprite(std::move(icon));
    }
}

void UISelectResourceItemButton::Initialize(const std::string& id, std::shared_ptr<engine::Sprite> icon,
                                            engine::Vector2 iconScale, engine::Vector2 iconOffset)
{
    if (_selectIconImage) {
        // The unchecked cast relies on the icon's transform being a RectTransform, as it is for an
        // element laid out on a canvas.
        auto* iconRect = static_cast<engine::RectTransform*>(_selectIconImage->GetTransform());
        iconRect->SetLocalScale(engine::Vector3(iconScale.x, iconScale.y, 0.0f));
        iconRect->SetAnchoredPosition(iconOffset);
    }
    Initialize(id, std::move(icon));
}

void UISelectResourceItemButton::Initialize(const std::string& id, std::shared_ptr<engine::Sprite> icon,
                                            engine::Vector2 iconScale, engine::Vector2 iconOffset,
                                            std::int32_t costAmount)
{
    Initialize(id, std::move(icon), iconScale, iconOffset);
    SetMoneyCost(costAmount);
}

void UISelectResourceItemButton::Initialize(const std::string& id, std::shared_ptr<engine::Sprite> icon,
                                            engine::Vector2 iconScale, engine::Vector2 iconOffset,
                                            std::int32_t costAmount, std::int32_t unlockLevel)
{
    Initialize(id, std::move(icon), iconScale, iconOffset, costAmount);
    SetUnlockLevel(unlockLevel);
}

void UISelectResourceItemButton::Initialize(const std::string& id, std::shared_ptr<engine::Sprite> icon,
                                            engine::Vector2 iconScale, engine::Vector2 iconOffset,
                                            std::int32_t costAmount, std::int32_t unlockLevel,
                                            std::int32_t /*currentClearedLevel*/)
{
    Initialize(id, std::move(icon), iconScale, iconOffset, costAmount, unlockLevel);
}

void UISelectResourceItemButton::SetMoneyCost(std::int32_t cost)
{
    _moneyCost = cost;
    if (_moneyCostText) {
        _moneyCostText->SetText(std::to_string(cost));
    }
}

// A level below 1 means the item has no level requirement. The old text then stays in place, but
// IsLevelShown turns false and the next SetState hides the box. This method does not repaint the
// button itself.
void UISelectResourceItemButton::SetUnlockLevel(std::int32_t unlockLevel)
{
    _unlockLevel = unlockLevel;
    if (unlockLevel >= 1 && _unlockLevelText) {
        _unlockLevelText->SetText("Lv." + std::to_string(unlockLevel));
    }
}

// Needs both a level and a box to show it in; without the box, SetState falls back to the lock
// mark.
bool UISelectResourceItemButton::IsLevelShown() const { return _unlockLevel >= 1 && _unlockLevelDisplayContainer; }

// Repaints everything that depends on the state, so it can be called again with the same state
// after the level has changed. The price colour and the strength of the advertisement mark are
// left to ManualUpdate.
void UISelectResourceItemButton::SetState(State state)
{
    _state = state;
    // Hidden for every state; ManualUpdate brings it back while a rewardable item waits for its
    // advertisement.
    if (_uiLoadingSpinner) {
        _uiLoadingSpinner->Hide();
    }
    const bool owned = state == State::Active || state == State::DisActive;
    const bool levelShown = IsLevelShown();
    if (_bgImage) {
        _bgImage->SetSprite(state == State::Active ? _activeStateBgSprite : _disactiveStateBgSprite);
    }
    // The lock mark gives way to the level. With unlock level 5, a Locked item shows the level box
    // and no lock mark; with level 0 it shows the lock mark. A MoneyUnlockable item with level 5
    // shows neither, just its price.
    SetOwnerActive(_lockedStateMarkImage.Get(), !owned && !levelShown);
    SetAlpha(_selectIconImage.Get(), owned ? 1.0f : LockedIconAlpha);
    // Only Locked disables the engine button. A rewardable item without a ready advertisement
    // keeps it enabled, and IsClickableButton turns the click down instead.
    if (engine::Button* button = Button()) {
        button->SetEnabled(state != State::Locked);
    }
    SetOwnerActive(_rewardableIconImage.Get(), state == State::Rewardable);
    SetObjectActive(_moneyDisplayContainer.Get(), state == State::MoneyUnlockable);
    SetObjectActive(_unlockLevelDisplayContainer.Get(),
                    levelShown && (state == State::Locked || state == State::Rewardable));
}

// The base update comes first, then the spinner's own step. The readiness is stored in every
// state, so it is already current if the item becomes rewardable later.
void UISelectResourceItemButton::ManualUpdate(bool rewardedReady, std::int64_t currentMoney)
{
    UIButtonBase::ManualUpdate();
    if (_uiLoadingSpinner) {
        _uiLoadingSpinner->ManualUpdate();
    }
    _isRewardedReady = rewardedReady;
    if (_state == State::MoneyUnlockable && _moneyCostText) {
        // Having exactly the price is enough: at a cost of 100, money of 100 gives white and 99
        // gives red. The 32-bit cost is widened to 64 bits for the comparison, so large balances
        // are not cut.
        _moneyCostText->color = currentMoney >= _moneyCost ? engine::Color(1, 1, 1, 1) : engine::Color(1, 0, 0, 1);
    }
    if (_state == State::Rewardable) {
        SetAlpha(_rewardableIconImage.Get(), rewardedReady ? 1.0f : AdMarkWaitingAlpha);
        if (_uiLoadingSpinner) {
            rewardedReady ? _uiLoadingSpinner->Hide() : _uiLoadingSpinner->Show();
        }
    }
}

void UISelectResourceItemButton::ShowView()
{
    SetComponentEnabled(_selectIconImage.Get(), true);
    SetComponentEnabled(_bgImage.Get(), true);
    SetComponentEnabled(_lockedStateMarkImage.Get(), true);
}

// Disables the image components and not their objects, so the active flag that SetState gives the
// lock mark's object is kept apart from this switch. A later SetState does not enable these images
// again; ShowView does.
void UISelectResourceItemButton::HideView()
{
    SetComponentEnabled(_selectIconImage.Get(), false);
    SetComponentEnabled(_bgImage.Get(), false);
    SetComponentEnabled(_lockedStateMarkImage.Get(), false);
}

bool UISelectResourceItemButton::IsClickableButton() const
{
    switch (_state) {
    case State::Active:
    case State::DisActive:
    case State::MoneyUnlockable:
        return true;
    case State::Rewardable:
        return _isRewardedReady;
    case State::Locked:
        return false;
    }
    // Reached only if _state holds a number outside the enumerators, which then counts as not
    // clickable.
    return false;
}

// Reports without stopping the setup. The money icon, the two background sprites and the level box
// with its text are not checked here.
void UISelectResourceItemButton::ReportMissingParts() const
{
    constexpr const char* where = "UISelectResourceItemButton.Initialize";
    Utilities::ReportUnsetField(*this, _rectTransform, where, "_rectTransform");
    Utilities::ReportUnsetField(*this, _selectIconImage, where, "_selectIconImage");
    Utilities::ReportUnsetField(*this, _bgImage, where, "_bgImage");
    Utilities::ReportUnsetField(*this, _lockedStateMarkImage, where, "_lockedStateMarkImage");
    Utilities::ReportUnsetField(*this, _rewardableIconImage, where, "_rewardableIconImage");
    Utilities::ReportUnsetField(*this, _moneyDisplayContainer, where, "_moneyDisplayContainer");
    Utilities::ReportUnsetField(*this, _moneyCostText, where, "_moneyCostText");
    Utilities::ReportUnsetField(*this, _uiLoadingSpinner, where, "_uiLoadingSpinner");
}

// The base fields are visited first. Besides the parts, the running values such as the state, id
// and cost are visited too. The names are plain strings, so renaming a member does not rename its
// key.
void UISelectResourceItemButton::Fields(engine::FieldVisitor& v)
{
    UIButtonBase::Fields(v);
    v.Field("_rectTransform", _rectTransform);
    v.Field("_selectIconImage", _selectIconImage);
    v.Field("_bgImage", _bgImage);
    v.Field("_lockedStateMarkImage", _lockedStateMarkImage);
    v.Field("_rewardableIconImage", _rewardableIconImage);
    v.Field("_moneyDisplayContainer", _moneyDisplayContainer);
    v.Field("_moneyIconImage", _moneyIconImage);
    v.Field("_moneyCostText", _moneyCostText);
    v.Field("_activeStateBgSprite", _activeStateBgSprite);
    v.Field("_disactiveStateBgSprite", _disactiveStateBgSprite);
    v.Field("_uiLoadingSpinner", _uiLoadingSpinner);
    v.Field("_unlockLevelDisplayContainer", _unlockLevelDisplayContainer);
    v.Field("_unlockLevelText", _unlockLevelText);
    v.Field("_state", _state);
    v.Field("_unlockLevel", _unlockLevel);
    v.Field("_id", _id);
    v.Field("_isRewardedReady", _isRewardedReady);
    v.Field("_moneyCost", _moneyCost);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UISelectResourceItemButton);
