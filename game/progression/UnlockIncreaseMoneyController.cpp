/*
 * Drives the money roulette through one offer. ShowWindow stores the amount and sets the pin
 * swinging, and ManualUpdate moves it frame by frame. The base class's confirm routine then calls
 * the reward hooks in order: OnRewardStarted halts the pin, and after the advertisement either
 * OnRewardReceived pays the multiplied amount or OnRewardNotReceived starts the pin again.
 */
#include "game/progression/UnlockIncreaseMoneyController.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/flow/SaveDataModel.h"
#include "game/flow/SaveDataUtilities.h"
#include "game/progression/UIGetCoinAnimationController.h"
#include "game/progression/UIManager.h"
#include "game/progression/UIUnlockIncreaseMoneyWindow.h"
#include "game/progression/UnlockResourceScriptableObject.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

using Utilities::LoggerProxy;

void UnlockIncreaseMoneyController::Initialize(UIManager* uiManager,
                                               std::shared_ptr<UnlockResourceScriptableObject> unlockResourceScriptableObject)
{
    UnlockItemByRewardWindowControllerBase::Initialize(uiManager);
    _unlockIncreaseMoneyWindow = uiManager ? uiManager->UnlockIncreaseMoneyWindow() : nullptr;
    // The base class polls clicks through this reference, and its show and hide steps throw while
    // it is null, as it is after a null manager.
    _uiRewardableWindow = _unlockIncreaseMoneyWindow;
    _coinAnimationController = uiManager ? uiManager->CoinAnimationController() : nullptr;
    _unlockResourceScriptableObject = std::move(unlockResourceScriptableObject);
}

void UnlockIncreaseMoneyController::ShowWindow(engine::RenderTexture* bgTexture, std::int32_t moneyAmount)
{
    LoggerProxy::Log("[UnlockIncreaseMoneyWindowController.ShowWindow]");
    // Kept for OnRewardReceived, which runs long after this call has returned.
    _baseRewardMoney = moneyAmount;
    UnlockItemByRewardWindowControllerBase::ShowWindow(bgTexture);
    if (_uiManager) {
        _uiManager->ShowUnlockIncreaseMoneyWindow(bgTexture, moneyAmount);
    }
    if (_unlockIncreaseMoneyWindow) {
        _unlockIncreaseMoneyWindow->StartRouletteAnimation();
    }
}

void UnlockIncreaseMoneyController::ManualUpdate()
{
    UnlockItemByRewardWindowControllerBase::ManualUpdate();
    // The input lock stops only the base's click checks, so the pin goes on swinging while the
    // confirm routine waits for an advertisement. It halts once OnRewardStarted clears the
    // animating flag.
    if (_unlockIncreaseMoneyWindow && _unlockIncreaseMoneyWindow->IsRouletteAnimating()) {
        _unlockIncreaseMoneyWindow->UpdateRouletteAnimation();
    }
}

void UnlockIncreaseMoneyController::HideWindow()
{
    LoggerProxy::Log("[UnlockIncreaseMoneyWindowController.HideWindow]");
    UnlockItemByRewardWindowControllerBase::HideWindow();
    if (_uiManager) {
        _uiManager->CloseUnlockIncreaseMoneyWindow();
    }
    if (_unlockIncreaseMoneyWindow) {
        _unlockIncreaseMoneyWindow->StopRouletteAnimation();
    }
}

engine::Routine UnlockIncreaseMoneyController::OnRewardStarted(Vornik::HyperCasual::SystemService& systemService,
                                                               SaveDataModel& userSaveData)
{
    if (_unlockIncreaseMoneyWindow) {
        // The pin must rest before the advertisement runs, because OnRewardReceived reads the
        // multiplier from where it stopped.
        _unlockIncreaseMoneyWindow->StopRouletteAnimation();
    }
    co_await UnlockItemByRewardWindowControllerBase::OnRewardStarted(systemService, userSaveData);
}

engine::Routine UnlockIncreaseMoneyController::OnRewardReceived(Vornik::HyperCasual::SystemService& /*systemService*/,
                                                                SaveDataModel& userSaveData)
{
    LoggerProxy::Log("[UnlockIncreaseMoneyWindowController.OnRewardReceived] Starting reward process");
    // With no window the multiplier is 1 and the plain amount is paid.
    const float multiplier =
        _unlockIncreaseMoneyWindow ? _unlockIncreaseMoneyWindow->GetRouletteResult(_baseRewardMoney) : 1.0f;
    // A base of 250 under a multiplier of 3 pays 750.
    const std::int32_t finalAmount = UIUnlockIncreaseMoneyWindow::MultipliedAmount(multiplier, _baseRewardMoney);
    LoggerProxy::Log("[UnlockIncreaseMoneyWindowController] Roulette stopped - Base: " +
                     std::to_string(_baseRewardMoney) + ", Multiplier: " + std::to_string(multiplier) +
                     ", Final: " + std::to_string(finalAmount));
    // The money is added before the coin animation begins, so the payout does not hang on that
    // animation reaching its end.
    SaveDataUtilities::SaveData([&userSaveData, finalAmount] { userSaveData.AddMoney(finalAmount); });
    if (_uiManager) {
        // Awaited so that the base class raises its close flag only after the animation is over.
        co_await _uiManager->BeginCoinAnimation(finalAmount, _completeAnimationDelayWhenAllReached, {0.0f, 0.0f});
    }
}

engine::Routine UnlockIncreaseMoneyController::OnRewardNotReceived(Vornik::HyperCasual::SystemService& /*systemService*/,
                                                                   SaveDataModel& /*userSaveData*/)
{
    if (_unlockIncreaseMoneyWindow) {
        // The window stays open and the base amount is kept, so the player can confirm again for a
        // new pin position.
        _unlockIncreaseMoneyWindow->StartRouletteAnimation();
    }
    LoggerProxy::Log("[UnlockIncreaseMoneyController.OnRewardNotReceived] Restarting roulette animation");
    co_return;
}

void UnlockIncreaseMoneyController::Fields(engine::FieldVisitor& v)
{
    UnlockItemByRewardWindowControllerBase::Fields(v);
    v.Field("_baseRewardMoney", _baseRewardMoney);
    v.Field("_coinAnimationController", _coinAnimationController);
    v.Field("_unlockIncreaseMoneyWindow", _unlockIncreaseMoneyWindow);
    v.Field("_unlockResourceScriptableObject", _unlockResourceScriptableObject);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UnlockIncreaseMoneyController);
