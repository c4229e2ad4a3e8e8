/*
 * Declares the item button, its five states and the names of those states. A window sets an item
 * up with one of the Initialize overloads, gives it a state, then passes readiness and money to
 * ManualUpdate and asks IsClickableButton whether a click counts. The using declarations keep the
 * base class's own Initialize and ManualUpdate callable, since the overloads here would otherwise
 * hide them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/behaviours/UI/UIButtonBase.h"
#include "game/progression/UILoadingSpinner.h"

namespace Game {

// One item of a selection window. Its state decides its look and whether a click counts.
class UISelectResourceItemButton : public Utilities::UIButtonBase {
public:
    // Active and DisActive both count as owned: full icon, no lock mark. The other three dim the
    // icon. A new state needs an entry in the EnumNames table below and a case in
    // IsClickableButton.
    enum class State : std::int32_t { Active = 0, DisActive = 1, Locked = 2, Rewardable = 3, MoneyUnlockable = 4 };

    using UIButtonBase::Initialize;
    using UIButtonBase::ManualUpdate;
    virtual void Initialize(const std::string& id, std::shared_ptr<engine::Sprite> icon);
    // The scale and offset apply to the icon's transform, not to the button.
    virtual void Initialize(const std::string& id, std::shared_ptr<engine::Sprite> icon, engine::Vector2 iconScale,
                            engine::Vector2 iconOffset);
    virtual void Initialize(const std::string& id, std::shared_ptr<engine::Sprite> icon, engine::Vector2 iconScale,
                            engine::Vector2 iconOffset, std::int32_t costAmount);
    virtual void Initialize(const std::string& id, std::shared_ptr<engine::Sprite> icon, engine::Vector2 iconScale,
                            engine::Vector2 iconOffset, std::int32_t costAmount, std::int32_t unlockLevel);
    // The cleared level does not change the button: the state set next decides the level box.
    virtual void Initialize(const std::string& id, std::shared_ptr<engine::Sprite> icon, engine::Vector2 iconScale,
                            engine::Vector2 iconOffset, std::int32_t costAmount, std::int32_t unlockLevel,
                            std::int32_t currentClearedLevel);

    void SetMoneyCost(std::int32_t cost);
    // Takes effect on the level box at the next SetState; values below 1 mean no level.
    void SetUnlockLevel(std::int32_t unlockLevel);
    void SetState(State state);
    // Not virtual, and an overload of the base update, which it calls itself; calling both would
    // step the base twice.
    void ManualUpdate(bool rewardedReady, std::int64_t currentMoney);
    // The icon, background and lock images themselves, not their objects.
    void ShowView();
    void HideView();
    // Whether a click in this state counts: never when locked, when rewardable only while an
    // advertisement is ready.
    bool IsClickableButton() const;
    // Compares the stored state alone; readiness and money play no part.
    bool IsState(State state) const { return _state == state; }

    const std::string& Id() const { return _id; }
    // The reference assigned in the template, which is null if it was left unset.
    engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    bool IsRewardable() const { return _state == State::Rewardable; }
    bool IsMoneyUnlockable() const { return _state == State::MoneyUnlockable; }

    void Fields(engine::FieldVisitor& v) override;

private:
    bool IsLevelShown() const;
    void ReportMissingParts() const;

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::ui::Image> _selectIconImage;
    engine::Ref<engine::ui::Image> _bgImage;
    engine::Ref<engine::ui::Image> _lockedStateMarkImage;
    engine::Ref<engine::ui::Image> _rewardableIconImage;
    engine::Ref<engine::GameObject> _moneyDisplayContainer;
    engine::Ref<engine::ui::Image> _moneyIconImage;
    engine::Ref<engine::Text> _moneyCostText;
    std::shared_ptr<engine::Sprite> _activeStateBgSprite;
    std::shared_ptr<engine::Sprite> _disactiveStateBgSprite;
    engine::Ref<UILoadingSpinner> _uiLoadingSpinner;
    engine::Ref<engine::GameObject> _unlockLevelDisplayContainer;
    engine::Ref<engine::Text> _unlockLevelText;
    // Clickable from the start, but the matching look is not painted until SetState is called.
    State _state = State::Active;
    // Zero stands for no level requirement.
    std::int32_t _unlockLevel = 0;
    std::string _id;
    // Starts false, so a rewardable item refuses clicks until ManualUpdate reports a ready
    // advertisement.
    bool _isRewardedReady = false;
    std::int32_t _moneyCost = 0;
};

} // namespace Game

template <>
struct engine::EnumNames<Game::UISelectResourceItemButton::State> {
    using State = Game::UISelectResourceItemButton::State;
    // Pairs each enumerator with its text; the two have to be changed together.
    static constexpr engine::EnumName<State> table[] = {
        {State::Active, "Active"},
        {State::DisActive, "DisActive"},
        {State::Locked, "Locked"},
        {State::Rewardable, "Rewardable"},
        {State::MoneyUnlockable, "MoneyUnlockable"},
    };
};
