/*
 * Declares the controller that joins the roulette window to the base class's advertisement flow.
 * It overrides the reward hooks to stop, pay out or restart the roulette, and adds its own forms
 * of Initialize and ShowWindow.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "game/progression/UnlockItemByRewardWindowControllerBase.h"

namespace Game {

class UIGetCoinAnimationController;
class UIUnlockIncreaseMoneyWindow;
class UnlockResourceScriptableObject;

// The treasure-box roulette's offer: the pin freezes once an advertisement is ready, and a
// watched one pays the amount times the multiplier under the pin.
class UnlockIncreaseMoneyController : public UnlockItemByRewardWindowControllerBase {
public:
    using UnlockItemByRewardWindowControllerBase::Initialize;
    using UnlockItemByRewardWindowControllerBase::ShowWindow;
    // The using lines above are needed because this overload and the next would otherwise hide the
    // base class's versions.
    void Initialize(UIManager* uiManager, std::shared_ptr<UnlockResourceScriptableObject> unlockResourceScriptableObject);
    void ShowWindow(engine::RenderTexture* bgTexture, std::int32_t moneyAmount);
    void ManualUpdate() override;
    void HideWindow() override;
    engine::Routine OnRewardStarted(Vornik::HyperCasual::SystemService& systemService,
                                    SaveDataModel& userSaveData) override;
    engine::Routine OnRewardReceived(Vornik::HyperCasual::SystemService& systemService,
                                     SaveDataModel& userSaveData) override;
    engine::Routine OnRewardNotReceived(Vornik::HyperCasual::SystemService& systemService,
                                        SaveDataModel& userSaveData) override;

    void Fields(engine::FieldVisitor& v) override;

private:
    // The amount before multiplying, set by ShowWindow; it must not change until the reward is
    // paid.
    std::int32_t _baseRewardMoney = 0;
    engine::Ref<UIGetCoinAnimationController> _coinAnimationController;
    // The same window as the base's _uiRewardableWindow, kept under its own type for the roulette
    // calls.
    engine::Ref<UIUnlockIncreaseMoneyWindow> _unlockIncreaseMoneyWindow;
    std::shared_ptr<UnlockResourceScriptableObject> _unlockResourceScriptableObject;
};

} // namespace Game
