/*
 * Turns clicks in an item selection window into one of three actions: equip, advertisement or
 * purchase. ManualUpdate polls the window and either selects the item at once or starts a routine
 * that runs over later frames. What an item is, what it costs and how an unlock is recorded is
 * left to virtual hooks, which the routines call at fixed points. Both unlock routines end in
 * CoConfirmUnlock, which waits on the unlock window. The selection is held as a current and a
 * previous id, and _needsCloseSelectWindow carries a wish to close until the owner asks for it.
 */
#include "game/progression/ResourceSelectManagerBase.h"

#include <optional>

#include "engine/core/FieldVisitor.h"
#include "engine/core/ProgrammingError.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "game/behaviours/BlurredSceneEffect/BlurredSceneRenderer.h"
#include "game/behaviours/Sound/SoundUtilities.h"
#include "game/flow/SaveDataModel.h"
#include "game/flow/SaveDataUtilities.h"
#include "game/hypercasual/SystemService.h"
#include "game/progression/UIManager.h"
#include "game/progression/UIResourceSelectWindowBase.h"
#include "game/progression/UISelectResourceItemButton.h"
#include "game/progression/UIUnlockResourceWindow.h"
#include "game/progression/UnlockResourceScriptableObject.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/ServiceLocator.h"

namespace Game {

using Utilities::LoggerProxy;
using Vornik::HyperCasual::SystemService;
using State = UISelectResourceItemButton::State;

namespace {

// Marked noreturn so that hooks with a return type can end in this call without returning a value.
[[noreturn]] void NotOverridden(const char* method)
{
    throw engine::ProgrammingError(std::string("[ResourceSelectManagerBase.") + method +
                                   "] This method should be overridden in derived class.");
}

// Gives null when there is no locator or it has no such service; callers test the result before
// use.
template <class T>
engine::Ref<T> ResolveService()
{
    const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
    return locator ? locator->Resolve<T>() : nullptr;
}

} // namespace

// Two sources ask for closing: the flag set by a click on the item already in use, and the
// window's own close button. Opening and closing both clear the flag.
bool ResourceSelectManagerBase::NeedsCloseSelectWindow() const
{
    return _needsCloseSelectWindow || (_uiResourceSelectWindowBase && _uiResourceSelectWindowBase->IsClickedCloseButton());
}

void ResourceSelectManagerBase::Initialize(UIManager* uiManager, UIResourceSelectWindowBase* uiResourceSelectWindowBase,
                                           UIUnlockResourceWindow* uiUnlockResourceWindow,
                                           BlurredSceneEffect::BlurredSceneRenderer* blurredSceneRenderer,
                                           const std::vector<SelectResourceItemViewInfo>& table,
                                           const std::string& currentItemId, const IdList& unlockedItemIds,
                                           const IdList& rewardableIds, bool unlockItemByRewardEnabled,
                                           bool moneyUnlockFunctionEnabled, const IdList* purchasableIds,
                                           std::int32_t currentClearedLevelCount)
{
    // The same window is stored twice: typed for the item list, and as _window for the base class,
    // which shows and hides it.
    _uiResourceSelectWindowBase = uiResourceSelectWindowBase;
    _window = uiResourceSelectWindowBase;
    // Qualified because the longer Initialize of this class hides the base one.
    ResourceManagerBase::Initialize(uiManager, blurredSceneRenderer);
    if (uiResourceSelectWindowBase != nullptr) {
        engine::RenderTexture* background =
            blurredSceneRenderer ? blurredSceneRenderer->BlurRenderTexture().get() : nullptr;
        uiResourceSelectWindowBase->Initialize(table, currentItemId, unlockedItemIds, rewardableIds, background,
                                               unlockItemByRewardEnabled, moneyUnlockFunctionEnabled, purchasableIds,
                                               currentClearedLevelCount);
        // The window is filled while closed and stays hidden until CoPreOpenSelectWindow shows it.
        uiResourceSelectWindowBase->Hide();
    }
    _uiUnlockResourceWindow = uiUnlockResourceWindow;
}

bool ResourceSelectManagerBase::IsSameCurrentItemId(const PlayerController& /*playerController*/) const
{
    NotOverridden("IsSameItemId");
}

void ResourceSelectManagerBase::OnUpdateCurrentUserItem(SaveDataModel& /*userSaveData*/,
                                                        PlayerController& /*playerController*/,
                                                        const std::string& /*id*/)
{
    NotOverridden("OnUpdateCurrentUserItem");
}

void ResourceSelectManagerBase::OnGetRewardedItem(SystemService& /*systemService*/, SaveDataModel& /*userSaveData*/,
                                                  const std::string& /*id*/)
{
    NotOverridden("OnGetRewardItem");
}

// The base version doesn't throw but only plays the sound; an override has to bring up the window
// that CoConfirmUnlock then waits on.
void ResourceSelectManagerBase::ShowUnlockResourceWindow(const std::string& /*id*/)
{
    SoundUtilities::PlayFunctionSe();
}

std::int32_t ResourceSelectManagerBase::GetItemMoneyCost(const std::string& /*id*/) const
{
    NotOverridden("GetItemMoneyCost");
}

void ResourceSelectManagerBase::OnGetMoneyUnlockedItem(SystemService& /*systemService*/,
                                                       SaveDataModel& /*userSaveData*/, const std::string& /*id*/)
{
    NotOverridden("OnGetMoneyUnlockedItem");
}

// Opens the window through the base routine, then sets the button states and the scroll position
// while the button view is hidden, and reveals it last.
engine::Routine ResourceSelectManagerBase::CoOpenSelectWindow(engine::Camera* sceneCamera,
                                                              const std::string& currentItemId,
                                                              const IdList& unlockedItemIds,
                                                              const IdList& rewardableItemIds,
                                                              bool unlockItemByRewardEnabled,
                                                              bool moneyUnlockFunctionEnabled,
                                                              const IdList* purchasableIds)
{
    // The lists may be gone once the caller's frame moves on.
    const std::string current = currentItemId;
    const IdList unlocked = unlockedItemIds;
    const IdList rewardable = rewardableItemIds;
    // Keeps a null list apart from an empty one, so UpdateStatus gets null exactly when the caller
    // passed null.
    const std::optional<IdList> purchasable =
        purchasableIds ? std::optional<IdList>(*purchasableIds) : std::optional<IdList>();
    co_await CoPreOpenSelectWindow(sceneCamera);
    // Tested again after each wait, because frames may have passed since the last look.
    if (!_uiResourceSelectWindowBase) {
        co_return;
    }
    _uiResourceSelectWindowBase->HideButtonView();
    // A fresh opening has no previous selection, so the first click treats the current item as the
    // previous one.
    _prevSelectedItemId.clear();
    _currentSelectedItemId = current;
    UpdateStatus(current, unlocked, rewardable, unlockItemByRewardEnabled, moneyUnlockFunctionEnabled,
                 purchasable ? &*purchasable : nullptr);
    if (_uiResourceSelectWindowBase->CurrentSelectedItemInViewWhenOpenedEnabled()) {
        // The scroll comes one frame after the states were set; it uses the field rather than the
        // local copy, so it follows a selection made in between.
        co_await engine::NextFrame();
        if (_uiResourceSelectWindowBase) {
            _uiResourceSelectWindowBase->ScrollTo(_currentSelectedItemId);
        }
    }
    if (_uiResourceSelectWindowBase) {
        _uiResourceSelectWindowBase->ShowButtonView();
    }
}

// Passes the lists on to the window and stores nothing here; the selected ids are left as they
// are.
void ResourceSelectManagerBase::UpdateStatus(const std::string& currentItemId, const IdList& unlockedItemIds,
                                             const IdList& rewardableItemIds, bool unlockItemByRewardEnabled,
                                             bool moneyUnlockFunctionEnabled, const IdList* purchasableIds)
{
    if (_uiResourceSelectWindowBase) {
        _uiResourceSelectWindowBase->UpdateButtonsState(currentItemId, unlockedItemIds, rewardableItemIds,
                                                        unlockItemByRewardEnabled, moneyUnlockFunctionEnabled,
                                                        purchasableIds);
    }
}

// Handles at most one clicked button per call. The order of the checks matters: a button that is
// both rewardable and on sale leads to the advertisement while rewards are enabled, and to the
// purchase when they are not.
void ResourceSelectManagerBase::ManualUpdate(PlayerController& playerController, bool unlockItemByRewardEnabled,
                                             bool rewardedReady, std::int64_t currentMoney)
{
    if (!_uiResourceSelectWindowBase) {
        return;
    }
    _uiResourceSelectWindowBase->ManualUpdate(rewardedReady, currentMoney);
    UISelectResourceItemButton* clicked = _uiResourceSelectWindowBase->ClickedButton();
    if (clicked == nullptr) {
        return;
    }
    // The routines below outlive this call, so they look up the services themselves and keep a
    // reference to the button.
    if (clicked->IsRewardable() && unlockItemByRewardEnabled) {
        engine::StartRoutine(*this, CoGetItemByReward(clicked));
        return;
    }
    if (clicked->IsMoneyUnlockable()) {
        engine::StartRoutine(*this, CoGetItemByMoney(clicked));
        return;
    }
    SelectOwnedItem(playerController, clicked->Id());
}

// Called from ManualUpdate, which has already checked the window. With A selected, a click on B
// makes A the previous id and B the current one before the window redraws both.
void ResourceSelectManagerBase::SelectOwnedItem(PlayerController& playerController, const std::string& id)
{
    _prevSelectedItemId = _currentSelectedItemId;
    _currentSelectedItemId = id;
    _uiResourceSelectWindowBase->SetSelected(_currentSelectedItemId, _prevSelectedItemId);
    // The hook gets no id, so an override that needs the new choice must read
    // _currentSelectedItemId, which is why the fields are set first.
    if (!IsSameCurrentItemId(playerController)) {
        if (const engine::Ref<SaveDataModel> userSaveData = ResolveService<SaveDataModel>()) {
            OnUpdateCurrentUserItem(*userSaveData, playerController, id);
        }
        // Played for a change of item even if no player record was found to update.
        SoundUtilities::PlayFunctionSe();
    } else if (_uiResourceSelectWindowBase->NeedsCloseWhenClickedCurrentItemEnabled()) {
        // Only a request: the window stays open until the owner sees NeedsCloseSelectWindow and
        // calls the closing method.
        _needsCloseSelectWindow = true;
    }
}

// Waits for an advertisement, shows it and grants the item only if the reward was received. Every
// way out after the service check asks for the next advertisement to be loaded.
engine::Routine ResourceSelectManagerBase::CoGetItemByReward(engine::Ref<UISelectResourceItemButton> button)
{
    const engine::Ref<SystemService> systemService = ResolveService<SystemService>();
    const engine::Ref<SaveDataModel> userSaveData = ResolveService<SaveDataModel>();
    if (!systemService || !userSaveData || !button) {
        co_return;
    }
    // Copied now, since the button may be gone by the time the advertisement ends.
    const std::string id = button->Id();
    if (!systemService->RewardedReady()) {
        systemService->LoadRewarded(false);
    }
    float waited = 0.0f;
    // Doesn't wait at all if an advertisement is ready. Otherwise it gives up after
    // RewardedReadyTimeout: at 0.02 seconds a frame that is about 500 frames. Unscaled time keeps
    // the limit running even if game time is paused.
    while (!systemService->RewardedReady() && waited < RewardedReadyTimeout) {
        co_await engine::NextFrame();
        waited += engine::Time::UnscaledDeltaTime();
    }
    // Remembered because readiness may change once the advertisement has been shown.
    const bool shown = systemService->RewardedReady();
    if (shown) {
        SoundUtilities::PlayFunctionSe();
        co_await systemService->CoShowRewarded();
    }
    // The short circuit matters: without a showing, LastRewardedReceived isn't asked, as its
    // answer could only be about an earlier advertisement.
    if (!shown || !systemService->LastRewardedReceived()) {
        LoggerProxy::Log("[ResourceSelectManagerBase.CoReward] cannot get reward");
        systemService->LoadRewarded(false);
        co_return;
    }
    // The hook records the unlock before the button changes, so the item is granted even if the
    // button no longer exists.
    OnGetRewardedItem(*systemService, *userSaveData, id);
    if (button) {
        button->SetState(State::DisActive);
    }
    // Requested before the confirmation, so loading can go on while the player looks at the unlock
    // window.
    systemService->LoadRewarded(false);
    co_await CoConfirmUnlock(id);
}

// Payment and unlock run without a wait in between; the first wait comes with the confirmation,
// when both are done.
engine::Routine ResourceSelectManagerBase::CoGetItemByMoney(engine::Ref<UISelectResourceItemButton> button)
{
    const engine::Ref<SystemService> systemService = ResolveService<SystemService>();
    const engine::Ref<SaveDataModel> userSaveData = ResolveService<SaveDataModel>();
    if (!systemService || !userSaveData || !button) {
        co_return;
    }
    const std::string id = button->Id();
    // The price comes from the derived class; the base hook throws, so a manager that sells items
    // must override it.
    const std::int32_t cost = GetItemMoneyCost(id);
    // Exactly enough money passes: 300 held buys an item for 300, while 299 ends the routine with
    // nothing changed.
    if (userSaveData->Money < cost) {
        LoggerProxy::Log("[ResourceSelectManagerBase.CoGetItemByMoney] not enough money. Required: " +
                         std::to_string(cost) + ", Available: " + std::to_string(userSaveData->Money));
        co_return;
    }
    SaveDataModel& record = *userSaveData;
    SaveDataUtilities::SaveData([&record, cost] { record.SpendMoney(cost); });
    if (_uiManager) {
        // Reads the money after the payment, so the display shows what is left.
        _uiManager->SetMoneyDisplay(record.Money);
    }
    OnGetMoneyUnlockedItem(*systemService, record, id);
    if (button) {
        button->SetState(State::DisActive);
    }
    co_await CoConfirmUnlock(id);
}

// Takes the id by value so that the routine has its own copy while it waits over several frames.
engine::Routine ResourceSelectManagerBase::CoConfirmUnlock(std::string id)
{
    ShowUnlockResourceWindow(id);
    // Polls once a frame. With no unlock window the loop ends at once, and the hiding and its
    // sound are skipped too.
    while (_uiUnlockResourceWindow && !_uiUnlockResourceWindow->IsClickedCloseButton()) {
        co_await engine::NextFrame();
    }
    if (_uiUnlockResourceWindow) {
        _uiUnlockResourceWindow->Hide();
        SoundUtilities::PlayFunctionSe();
    }
}

// Closes both windows, since the unlock window may still be up over the selection. Hiding it does
// not end a CoConfirmUnlock in progress, which waits for the click.
void ResourceSelectManagerBase::CloseSelectWindowAndUnlockResourceWindow()
{
    CloseSelectWindow();
    if (_uiUnlockResourceWindow) {
        _uiUnlockResourceWindow->Hide();
    }
}

void ResourceSelectManagerBase::Fields(engine::FieldVisitor& v)
{
    // The base fields are visited first, then those of this class.
    ResourceManagerBase::Fields(v);
    v.Field("_unlockResourceScriptableObject", _unlockResourceScriptableObject);
    v.Field("_currentSelectedItemId", _currentSelectedItemId);
    v.Field("_uiResourceSelectWindowBase", _uiResourceSelectWindowBase);
    v.Field("_uiUnlockResourceWindow", _uiUnlockResourceWindow);
    v.Field("_prevSelectedItemId", _prevSelectedItemId);
}

} // namespace Game
