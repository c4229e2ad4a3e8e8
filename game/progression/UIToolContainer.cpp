/*
 * Sets up and steps the overlay's banners, buttons, texts and money display. Initialize reports
 * unset parts, puts everything in its starting state and decides what is visible; ManualUpdate
 * then steps the buttons and the money display, and ResetStates returns banners and buttons to
 * idle. Banners, OpenButtons and Buttons gather the separate fields into fixed arrays, so the
 * loops treat them alike. Any entry may be null, and the loops skip those.
 */
#include "game/progression/UIToolContainer.h"

#include <array>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/ReportUnsetField.h"
#include "game/flow/TemplateByName.h"
#include "game/progression/UIUtilities.h"

namespace Game {

namespace {

// Switches the object that carries the component, so a text disappears with everything beneath it;
// an unset reference is ignored.
template <class T>
void SetOwnerActive(const engine::Ref<T>& component, bool active)
{
    if (component) {
        component->GetGameObject()->SetActive(active);
    }
}

} // namespace

std::string UIToolContainer::ResolveResourcesPath(std::string_view name, bool rawPrefabName)
{
    return ResolveTemplatePath(UIToolContainerLocation, name, rawPrefabName);
}

// Passes the class name along so that the loader can check the template's root for this class and
// name it in the log.
std::shared_ptr<engine::Template> UIToolContainer::LoadPrefab(std::string_view name, bool rawPrefabName)
{
    return LoadTemplateByName(UIToolContainerLocation, name, rawPrefabName, "Game::UIToolContainer");
}

// Raw pointers straight from the references, with null for each unset banner. The array is rebuilt
// on every call, so it follows the current fields.
std::array<Utilities::LevelResultUIAnimation*, 3> UIToolContainer::Banners() const
{
    return {_completedLevelAnimation.Get(), _perfectLevelAnimation.Get(), _failedLevelAnimation.Get()};
}

// Weapon, skin, reinforcement; Buttons copies these three by index, so the size and order have to
// match there.
std::array<UIOpenResourceSelectButton*, 3> UIToolContainer::OpenButtons() const
{
    return {_openWeaponSelectWindowButton.Get(), _openCharacterSkinSelectWindowButton.Get(),
            _openReinforcementSelectWindowButton.Get()};
}

// The toggles, then the weapon, skin and upgrade buttons: the order they are stepped in.
std::array<Utilities::UIButtonBase*, 5> UIToolContainer::Buttons() const
{
    const auto open = OpenButtons();
    return {_seMutedToggleButton.Get(), _vibrationEnabledToggleButton.Get(), open[0], open[1], open[2]};
}

// The first flag decides whether the money display is shown, the second whether the reinforcement
// button may appear. Either part may be unset, in which case its flag has no effect.
void UIToolContainer::Initialize(bool moneyFunctionEnabled, bool reinforcementFunctionEnabled)
{
    ReportMissingParts();
    InitBanners();
    HideFailedLevelText55();
    for (Utilities::UIButtonBase* button : Buttons()) {
        if (button != nullptr) {
            button->Initialize();
        }
    }
    if (_openReinforcementSelectWindowButton) {
        // Set before the loop below calls Show on all three open buttons, this one included, so
        // the ban is already in place by then.
        _openReinforcementSelectWindowButton->SetForceHidden(!reinforcementFunctionEnabled);
    }
    HideLevelIndexView();
    // The toggles start hidden, and this class does not show them again; that is left to whoever
    // fetches them through the accessors.
    for (Utilities::UIToggleButton* toggle : {_seMutedToggleButton.Get(), _vibrationEnabledToggleButton.Get()}) {
        if (toggle != nullptr) {
            toggle->Hide();
        }
    }
    for (UIOpenResourceSelectButton* button : OpenButtons()) {
        if (button != nullptr) {
            button->Show();
        }
    }
    for (UIOpenResourceSelectButton* button : OpenButtons()) {
        if (button != nullptr) {
            button->HideResourceNotificationBadge();
        }
    }
    // The money display is optional, and its setup has to stay last: a step added below this
    // return would be skipped in a container without one.
    if (!_uiMoneyDisplay) {
        return;
    }
    _uiMoneyDisplay->Initialize();
    UIUtilities::SetUIOverlayLayer(_uiMoneyDisplay->GetGameObject(), 0);
    if (moneyFunctionEnabled) {
        _uiMoneyDisplay->Show();
    } else {
        _uiMoneyDisplay->Hide();
    }
}

// Steps the buttons without asking whether they are shown, so hidden ones are updated too. The
// money display comes after them.
void UIToolContainer::ManualUpdate()
{
    for (Utilities::UIButtonBase* button : Buttons()) {
        if (button != nullptr) {
            button->ManualUpdate();
        }
    }
    if (_uiMoneyDisplay) {
        _uiMoneyDisplay->ManualUpdate();
    }
}

// Leaves the level view, the failed text and the money display as they are; unlike Initialize, it
// does not set visibility itself.
void UIToolContainer::ResetStates()
{
    InitBanners();
    for (Utilities::UIButtonBase* button : Buttons()) {
        if (button != nullptr) {
            button->ResetState();
        }
    }
}

// Shared by Initialize and ResetStates, so a banner begins a new round the same way as the first
// one. It can be const because the banners change, not the references to them.
void UIToolContainer::InitBanners() const
{
    for (Utilities::LevelResultUIAnimation* banner : Banners()) {
        if (banner != nullptr) {
            banner->Init();
        }
    }
}

void UIToolContainer::ShowLevelIndexView() { SetOwnerActive(_levelIndexView, true); }

void UIToolContainer::HideLevelIndexView() { SetOwnerActive(_levelIndexView, false); }

// Writes the number as given, so 12 becomes "Level 12"; a caller that counts from zero has to add
// one itself. The view is not made visible here, and Initialize hides it, so ShowLevelIndexView is
// needed as well.
void UIToolContainer::SetTotalLevelIndexView(std::int32_t totalLevelIndex)
{
    if (_levelIndexView) {
        _levelIndexView->SetText("Level " + std::to_string(totalLevelIndex));
    }
}

// Leaves the reinforcement button out, so its visibility stays as Initialize or its own calls left
// it.
void UIToolContainer::ShowSelectableToolUIButton()
{
    // Walks over pointers to the references, since the members of a braced list would otherwise be
    // copied.
    for (const auto* button : {&_openWeaponSelectWindowButton, &_openCharacterSkinSelectWindowButton}) {
        if (*button) {
            (*button)->Show();
        }
    }
}

void UIToolContainer::HideSelectableToolUIButton()
{
    for (const auto* button : {&_openWeaponSelectWindowButton, &_openCharacterSkinSelectWindowButton}) {
        if (*button) {
            (*button)->Hide();
        }
    }
}

void UIToolContainer::SetFailedLevelText55(const std::string& text)
{
    if (_failedLevelText55) {
        _failedLevelText55->SetText(text);
    }
    // Comes after the text is set, so the old message is not made visible first.
    ShowFailedLevelText55();
}

void UIToolContainer::ShowFailedLevelText55() { SetOwnerActive(_failedLevelText55, true); }

void UIToolContainer::HideFailedLevelText55() { SetOwnerActive(_failedLevelText55, false); }

// Checks the same eleven fields that Fields visits. A missing part is reported and Initialize goes
// on, which is why the later code tests each reference again.
void UIToolContainer::ReportMissingParts() const
{
    constexpr const char* where = "UIToolContainer.Initialize";
    Utilities::ReportUnsetField(*this, _completedLevelAnimation, where, "_completedLevelAnimation");
    Utilities::ReportUnsetField(*this, _perfectLevelAnimation, where, "_perfectLevelAnimation");
    Utilities::ReportUnsetField(*this, _failedLevelAnimation, where, "_failedLevelAnimation");
    Utilities::ReportUnsetField(*this, _failedLevelText55, where, "_failedLevelText55");
    Utilities::ReportUnsetField(*this, _seMutedToggleButton, where, "_seMutedToggleButton");
    Utilities::ReportUnsetField(*this, _vibrationEnabledToggleButton, where, "_vibrationEnabledToggleButton");
    Utilities::ReportUnsetField(*this, _openWeaponSelectWindowButton, where, "_openWeaponSelectWindowButton");
    Utilities::ReportUnsetField(*this, _openCharacterSkinSelectWindowButton, where,
                                "_openCharacterSkinSelectWindowButton");
    Utilities::ReportUnsetField(*this, _openReinforcementSelectWindowButton, where,
                                "_openReinforcementSelectWindowButton");
    Utilities::ReportUnsetField(*this, _uiMoneyDisplay, where, "_uiMoneyDisplay");
    Utilities::ReportUnsetField(*this, _levelIndexView, where, "_levelIndexView");
}

// All the fields are references to parts; the container keeps no running values of its own. A new
// part should be added here and to ReportMissingParts.
void UIToolContainer::Fields(engine::FieldVisitor& v)
{
    v.Field("_completedLevelAnimation", _completedLevelAnimation);
    v.Field("_perfectLevelAnimation", _perfectLevelAnimation);
    v.Field("_failedLevelAnimation", _failedLevelAnimation);
    v.Field("_failedLevelText55", _failedLevelText55);
    v.Field("_seMutedToggleButton", _seMutedToggleButton);
    v.Field("_vibrationEnabledToggleButton", _vibrationEnabledToggleButton);
    v.Field("_openWeaponSelectWindowButton", _openWeaponSelectWindowButton);
    v.Field("_openCharacterSkinSelectWindowButton", _openCharacterSkinSelectWindowButton);
    v.Field("_openReinforcementSelectWindowButton", _openReinforcementSelectWindowButton);
    v.Field("_uiMoneyDisplay", _uiMoneyDisplay);
    v.Field("_levelIndexView", _levelIndexView);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIToolContainer);
