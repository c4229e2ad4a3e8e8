/*
 * Declares the overlay that holds the in-level controls and gives other code access to them. It is
 * loaded as a template through the static functions, initialized once its parts are assigned, and
 * then updated by its owner. The container handles common setup, stepping and visibility, while
 * the accessors hand out single parts for playing a banner or reading a button's click. Those
 * pointers are not owned by the caller and are null where a part is unset.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/behaviours/UI/LevelResultUIAnimation.h"
#include "game/behaviours/UI/UIToggleButton.h"
#include "game/progression/UIMoneyDisplay.h"
#include "game/progression/UIOpenResourceSelectButton.h"

namespace Game {

// The in-level overlay: result banners, the failed text, the sound and vibration toggles, the
// buttons that open the selection windows, the money display and the level view.
class UIToolContainer : public engine::Behaviour {
public:
    static constexpr const char* DefaultPrefabName = "v94";

    // Takes the same name and flag as LoadPrefab and gives the path without loading anything.
    static std::string ResolveResourcesPath(std::string_view name, bool rawPrefabName);
    // The default template when the name has none; null, with the error logged, when neither
    // carries this class at its root.
    static std::shared_ptr<engine::Template> LoadPrefab(std::string_view name, bool rawPrefabName);

    // Hides the toggles, the level view and the failed text, and calls Show on the open buttons,
    // so visibility chosen earlier is lost.
    void Initialize(bool moneyFunctionEnabled, bool reinforcementFunctionEnabled);
    // Updates buttons and money display; the banners are not stepped here.
    void ManualUpdate();
    // Banners idle and every button's click forgotten.
    void ResetStates();
    void ShowLevelIndexView();
    void HideLevelIndexView();
    // Changes the text alone, unlike SetFailedLevelText55, which also shows its text.
    void SetTotalLevelIndexView(std::int32_t totalLevelIndex);
    // The weapon and skin buttons.
    void ShowSelectableToolUIButton();
    void HideSelectableToolUIButton();
    // Also shows it.
    void SetFailedLevelText55(const std::string& text);
    // Shows whatever text was set last.
    void ShowFailedLevelText55();
    void HideFailedLevelText55();

    Utilities::LevelResultUIAnimation* CompletedLevelAnimation() const { return _completedLevelAnimation.Get(); }
    Utilities::LevelResultUIAnimation* PerfectLevelAnimation() const { return _perfectLevelAnimation.Get(); }
    Utilities::LevelResultUIAnimation* FailedLevelAnimation() const { return _failedLevelAnimation.Get(); }
    engine::Text* FailedLevelText55() const { return _failedLevelText55.Get(); }
    Utilities::UIToggleButton* SeMutedToggleButton() const { return _seMutedToggleButton.Get(); }
    Utilities::UIToggleButton* VibrationEnabledToggleButton() const { return _vibrationEnabledToggleButton.Get(); }
    UIOpenResourceSelectButton* OpenWeaponSelectWindowButton() const { return _openWeaponSelectWindowButton.Get(); }
    UIOpenResourceSelectButton* OpenCharacterSkinSelectWindowButton() const
    {
        return _openCharacterSkinSelectWindowButton.Get();
    }
    // Returned as the base button type, so callers see just the UIButtonBase interface, while the
    // weapon and skin accessors keep the derived type.
    Utilities::UIButtonBase* OpenReinforcementSelectWindowButton() const
    {
        return _openReinforcementSelectWindowButton.Get();
    }
    // May be none.
    UIMoneyDisplay* MoneyDisplay() const { return _uiMoneyDisplay.Get(); }

    void Fields(engine::FieldVisitor& v) override;

private:
    // These three arrays may hold null entries, so each user has to test before calling.
    std::array<Utilities::LevelResultUIAnimation*, 3> Banners() const;
    std::array<UIOpenResourceSelectButton*, 3> OpenButtons() const;
    std::array<Utilities::UIButtonBase*, 5> Buttons() const;
    void InitBanners() const;
    void ReportMissingParts() const;

    engine::Ref<Utilities::LevelResultUIAnimation> _completedLevelAnimation;
    engine::Ref<Utilities::LevelResultUIAnimation> _perfectLevelAnimation;
    engine::Ref<Utilities::LevelResultUIAnimation> _failedLevelAnimation;
    // Hidden by Initialize until a text is set or it is shown directly.
    engine::Ref<engine::Text> _failedLevelText55;
    engine::Ref<Utilities::UIToggleButton> _seMutedToggleButton;
    engine::Ref<Utilities::UIToggleButton> _vibrationEnabledToggleButton;
    engine::Ref<UIOpenResourceSelectButton> _openWeaponSelectWindowButton;
    engine::Ref<UIOpenResourceSelectButton> _openCharacterSkinSelectWindowButton;
    // Force-hidden by Initialize when the reinforcement function is off.
    engine::Ref<UIOpenResourceSelectButton> _openReinforcementSelectWindowButton;
    engine::Ref<UIMoneyDisplay> _uiMoneyDisplay;
    // The text component is kept, but showing and hiding act on its whole object.
    engine::Ref<engine::Text> _levelIndexView;
};

} // namespace Game
