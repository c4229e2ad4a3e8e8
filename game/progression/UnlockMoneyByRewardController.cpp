/*
 * Shows, updates and closes a window offering coins, then pays them out once the reward is
 * received. The amount shown and the amount paid both come from RewardAmount, so they agree as
 * long as the player's TotalLevelIndex does not change in between. Initialize has to run first,
 * because the other methods work through the pointers it stores. They check those pointers and
 * skip their own part of the work when one is null.
 */
#include "game/progression/UnlockMoneyByRewardController.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/flow/SaveDataModel.h"
#include "game/flow/SaveDataUtilities.h"
#include "game/progression/UIGetCoinAnimationController.h"
#include "game/progression/UIManager.h"
#include "game/progression/UIUnlockMoneyByRewardWindow.h"
#include "game/progression/UnlockResourceScriptableObject.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/ServiceLocator.h"

namespace Game {

void UnlockMoneyByRewardController::Initialize(UIManager* uiManager,
                                               std::shared_ptr<UnlockResourceScriptableObject> unlockResourceScriptableObject)
{
    UnlockItemByRewardWindowControllerBase::Initialize(uiManager);
    // A null manager leaves both this window and the coin animation null.
    _uiRewardableWindow = uiManager ? uiManager->RewardMoneyWindow() : nullptr;
    _unlockResourceScriptableObject = std::move(unlockResourceScriptableObject);
    _coinAnimationController = uiManager ? uiManager->CoinAnimationController() : nullptr;
}

std::int32_t UnlockMoneyByRewardController::RewardAmount(const SaveDataModel& userSaveData) const
{
    // With the default table and level 3 this is (1 + 2 × 3) × 100 = 700; with no table the reward
    // is 0.
    return _unlockResourceScriptableObject ? _unlockResourceScriptableObject->CalculateRewardMoney(userSaveData.TotalLevelIndex)
                                           : 0;
}

void UnlockMoneyByRewardController::ShowWindow(engine::RenderTexture* bgTexture)
{
    UnlockItemByRewardWindowControllerBase::ShowWindow(bgTexture);
    const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
    const engine::Ref<SaveDataModel> userSaveData = locator ? locator->Resolve<SaveDataModel>() : nullptr;
    // Without save data there is no level to price the offer by, so the window is not requested.
    if (_uiManager && userSaveData) {
        _uiManager->ShowUnlockRewardMoneyWindow(bgTexture, RewardAmount(*userSaveData));
    }
}

void UnlockMoneyByRewardController::ManualUpdate()
{
    UnlockItemByRewardWindowControllerBase::ManualUpdate();
    if (_coinAnimationController) {
        _coinAnimationController->ManualUpdate();
    }
}

engine::Routine UnlockMoneyByRewardController::OnRewardReceived(Vornik::HyperCasual::SystemService& /*systemService*/,
                                                                SaveDataModel& userSaveData)
{
    // Taken once, so the log, the saved money and the animation use the same figure.
    const std::int32_t amount = RewardAmount(userSaveData);
    Utilities::LoggerProxy::Log("[UnlockMoneyByRewardWindowControllerBase] Adding " + std::to_string(amount) +
                                " coins to user");
    // The money is added before the animation is awaited, so payment does not depend on the
    // animation finishing or on a UI manager being present.
    SaveDataUtilities::SaveData([&userSaveData, amount] { userSaveData.AddMoney(amount); });
    if (_uiManager) {
        co_await _uiManager->BeginCoinAnimation(amount, _completeAnimationDelayWhenAllReached, {0.0f, 0.0f});
    }
}

void UnlockMoneyByRewardController::HideWindow()
{
    UnlockItemByRewardWindowControllerBase::HideWindow();
    if (_uiManager) {
        _uiManager->CloseUnlockRewardMoneyWindow();
    }
}

void UnlockMoneyByRewardController::Fields(engine::FieldVisitor& v)
{
    UnlockItemByRewardWindowControllerBase::Fields(v);
    v.Field("_unlockResourceScriptableObject", _unlockResourceScriptableObject);
    v.Field("_coinAnimationController", _coinAnimationController);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UnlockMoneyByRewardController);
