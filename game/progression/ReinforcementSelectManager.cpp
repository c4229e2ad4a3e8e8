/*
 * Runs the purchase of the two upgrade kinds, from a button click to the saved record and the
 * refreshed prices. Each ManualUpdate feeds the window and asks it for a selected id, which goes
 * to TryProcessReinforcementPurchase; that checks the id and the money, pays, then hands over to
 * UpgradeReinforcement for the level. The player record is never kept in a field but looked up
 * through the service locator whenever it is needed, so levels and money are read fresh.
 * Initialize must have supplied the window and the table first; without them the update and the
 * refresh do nothing and a purchase is refused.
 */
#include "game/progression/ReinforcementSelectManager.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/BlurredSceneEffect/BlurredSceneRenderer.h"
#include "game/behaviours/Sound/SoundUtilities.h"
#include "game/flow/SaveDataModel.h"
#include "game/flow/SaveDataUtilities.h"
#include "game/hypercasual/SystemService.h"
#include "game/progression/ReinforcementData.h"
#include "game/progression/ReinforcementDataScriptableObject.h"
#include "game/progression/UIManager.h"
#include "game/progression/UIReinforcementSelectWindow.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/ServiceLocator.h"

namespace Game {

using Utilities::LoggerProxy;

namespace {

// Gives null both when there is no locator and when it resolves no record, so callers have one
// check to make.
engine::Ref<SaveDataModel> ResolveUserSaveData()
{
    const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
    return locator ? locator->Resolve<SaveDataModel>() : nullptr;
}

// Must accept the same ids as GetCurrentLevel and UpgradeReinforcement; a new kind has to be added
// in all three.
bool IsKnownKind(const std::string& id) { return id == ReinforcementData::PowerId || id == ReinforcementData::LifeId; }

} // namespace

void ReinforcementSelectManager::Initialize(
    UIManager* uiManager, std::shared_ptr<ReinforcementDataScriptableObject> reinforcementDataScriptableObject,
    UIReinforcementSelectWindow* uiReinforcementSelectWindow,
    BlurredSceneEffect::BlurredSceneRenderer* blurredSceneRenderer)
{
    // Named with its class because this Initialize hides the base one, which stores the UI manager
    // and the blur renderer.
    ResourceManagerBase::Initialize(uiManager, blurredSceneRenderer);
    _reinforcementDataScriptableObject = std::move(reinforcementDataScriptableObject);
    _uiReinforcementSelectWindow = uiReinforcementSelectWindow;
    // The base class opens and closes through _window, while this class uses the typed reference;
    // both must point at the same window.
    _window = uiReinforcementSelectWindow;
    const engine::Ref<SaveDataModel> userSaveData = ResolveUserSaveData();
    // The references above stay stored even when this returns early; only the filling of the
    // window is left out.
    if (!_uiReinforcementSelectWindow || !_reinforcementDataScriptableObject || !userSaveData) {
        return;
    }
    engine::RenderTexture* background =
        blurredSceneRenderer ? blurredSceneRenderer->BlurRenderTexture().get() : nullptr;
    _uiReinforcementSelectWindow->InitializeWithReinforcements(background, *_reinforcementDataScriptableObject,
                                                              *userSaveData);
    UpdateReinforcementButtons(*userSaveData);
}

// Passes the frame's input to the window before asking for a selection. A refused purchase gives
// the same empty result as no click at all.
std::optional<std::string> ReinforcementSelectManager::ManualUpdate(bool rewardedReady, std::int64_t currentMoney)
{
    if (!_uiReinforcementSelectWindow) {
        return std::nullopt;
    }
    _uiReinforcementSelectWindow->ManualUpdate(rewardedReady, currentMoney);
    std::string id;
    if (_uiReinforcementSelectWindow->TryGetSelectedReinforcementId(id) && TryProcessReinforcementPurchase(id)) {
        return id;
    }
    return std::nullopt;
}

// All the checks come before the first change, so a refusal up to the payment leaves the record
// untouched. The order afterwards is payment, level, event, sound.
bool ReinforcementSelectManager::TryProcessReinforcementPurchase(const std::string& id)
{
    constexpr const char* where = "[ReinforcementSelectManager.ProcessReinforcementPurchase] ";
    if (!_reinforcementDataScriptableObject || _reinforcementDataScriptableObject->GetReinforcementDataById(id) == nullptr) {
        LoggerProxy::LogError(std::string(where) + "無効な強化ID: " + id);
        return false;
    }
    // A row of neither kind would be paid for and upgrade nothing.
    if (!IsKnownKind(id)) {
        LoggerProxy::LogError(std::string(where) + "不明な強化ID: " + id);
        return false;
    }
    const engine::Ref<SaveDataModel> userSaveData = ResolveUserSaveData();
    if (!userSaveData) {
        return false;
    }
    // The price depends on the level held now, so it is read before the upgrade raises it.
    const std::int32_t level = GetCurrentLevel(id, *userSaveData);
    const std::int32_t cost = _reinforcementDataScriptableObject->GetReinforcementCost(id, level);
    // Having exactly the price is enough: with 100 held, a cost of 100 passes and a cost of 101 is
    // refused.
    if (userSaveData->Money < cost) {
        LoggerProxy::Log(std::string(where) + "所持金不足。必要: " + std::to_string(cost) +
                         ", 現在: " + std::to_string(userSaveData->Money));
        return false;
    }
    LoggerProxy::Log(std::string(where) + "強化購入処理開始: " + id + ", レベル: " + std::to_string(level) +
                     ", コスト: " + std::to_string(cost) + ", 所持金: " + std::to_string(userSaveData->Money));
    // The record has the last word on the payment; if it refuses, no level is given and no event
    // is raised.
    if (!userSaveData->SpendMoney(cost)) {
        return false;
    }
    const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
    // Without the service this save is skipped and the purchase goes on; UpgradeReinforcement also
    // saves through SaveDataUtilities.
    if (const auto systemService = locator ? locator->Resolve<Vornik::HyperCasual::SystemService>() : nullptr) {
        systemService->SaveUserData(*userSaveData);
    }
    UpgradeReinforcement(id, *userSaveData);
    // Raised after the upgrade, so listeners find the new level in the record and the buttons
    // already refreshed.
    OnPurchasedReinforcement.Raise(id);
    SoundUtilities::PlayFunctionSe();
    LoggerProxy::Log(std::string(where) + "強化完了: " + id + ", 新しいレベル: " +
                     std::to_string(GetCurrentLevel(id, *userSaveData)));
    return true;
}

// An unknown id is logged and counts as level 0, so a caller can't tell it from an upgrade that
// was never bought.
std::int32_t ReinforcementSelectManager::GetCurrentLevel(const std::string& id, const SaveDataModel& userSaveData) const
{
    if (id == ReinforcementData::PowerId) {
        return userSaveData.PowerLevel;
    }
    if (id == ReinforcementData::LifeId) {
        return userSaveData.LifeLevel;
    }
    LoggerProxy::LogError("[ReinforcementSelectManager.GetCurrentLevel] 不明な強化ID: " + id);
    return 0;
}

// Takes no money and checks no price; TryProcessReinforcementPurchase does both before calling it.
// An unknown id changes no level but still refreshes the buttons.
void ReinforcementSelectManager::UpgradeReinforcement(const std::string& id, SaveDataModel& userSaveData)
{
    const bool power = id == ReinforcementData::PowerId;
    if (!power && id != ReinforcementData::LifeId) {
        LoggerProxy::LogError("[ReinforcementSelectManager.UpgradeReinforcement] 不明な強化ID: " + id);
        UpdateReinforcementButtons(userSaveData);
        return;
    }
    // The level changes inside the callback given to SaveData. The log and the button refresh
    // below read the new level, so they have to stay after this call.
    SaveDataUtilities::SaveData([&userSaveData, power] {
        if (power) {
            userSaveData.AddPowerLevel(1);
        } else {
            userSaveData.AddLifeLevel(1);
        }
    });
    if (_uiManager) {
        _uiManager->SetMoneyDisplay(userSaveData.Money);
    }
    LoggerProxy::Log(std::string("[ReinforcementSelectManager.UpgradeReinforcement] ") + (power ? "Power" : "Life") +
                     " leveled up to " + std::to_string(power ? userSaveData.PowerLevel : userSaveData.LifeLevel) +
                     ", money: " + std::to_string(userSaveData.Money));
    UpdateReinforcementButtons(userSaveData);
}

// Run at initialization and after each upgrade, since a new level also means a new price.
void ReinforcementSelectManager::UpdateReinforcementButtons(const SaveDataModel& userSaveData)
{
    if (!_uiReinforcementSelectWindow || !_reinforcementDataScriptableObject) {
        return;
    }
    for (const auto& button : _uiReinforcementSelectWindow->GetReinforcementButtons()) {
        // A null button and a button whose id has no row both end up as a null row and are
        // skipped, keeping whatever they showed before.
        const ReinforcementData* row =
            button ? _reinforcementDataScriptableObject->GetReinforcementDataById(button->Id()) : nullptr;
        if (row == nullptr) {
            continue;
        }
        const std::int32_t level = GetCurrentLevel(button->Id(), userSaveData);
        button->SetLabel(row->Label);
        button->SetLevel(level);
        // The price shown comes from the same call and the same level that the purchase uses, so
        // the two agree as long as both stay on GetReinforcementCost.
        button->SetPrice(_reinforcementDataScriptableObject->GetReinforcementCost(button->Id(), level));
    }
}

engine::Routine ReinforcementSelectManager::CoOpenSelectWindow(engine::Camera* sceneCamera)
{
    co_await CoPreOpenSelectWindow(sceneCamera);
}

// Asks only the window's close button; the base class flag _needsCloseSelectWindow plays no part
// here.
bool ReinforcementSelectManager::NeedsCloseSelectWindow() const
{
    return _uiReinforcementSelectWindow && _uiReinforcementSelectWindow->IsClickedCloseButton();
}

void ReinforcementSelectManager::CloseSelectWindowAndUnlockResourceWindow()
{
    CloseSelectWindow();
    if (_uiReinforcementSelectWindow) {
        _uiReinforcementSelectWindow->Hide();
    }
}

void ReinforcementSelectManager::Fields(engine::FieldVisitor& v)
{
    ResourceManagerBase::Fields(v);
    v.Field("_reinforcementDataScriptableObject", _reinforcementDataScriptableObject);
    v.Field("_uiReinforcementSelectWindow", _uiReinforcementSelectWindow);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::ReinforcementSelectManager);
