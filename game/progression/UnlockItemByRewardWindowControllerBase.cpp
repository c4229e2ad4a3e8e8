/*
 * Turns clicks on an offer window into a close request or a rewarded advertisement. ManualUpdate
 * polls the window and starts the confirm routine, which locks input, waits for an advertisement,
 * shows it and calls the hooks that derived controllers override. The outcome is left in flags for
 * the owner to read, and ShowWindow and HideWindow both clear them.
 */
#include "game/progression/UnlockItemByRewardWindowControllerBase.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "game/behaviours/Sound/SoundUtilities.h"
#include "game/flow/SaveDataModel.h"
#include "game/hypercasual/SystemService.h"
#include "game/progression/UIManager.h"
#include "game/progression/UIUnlockResourceWindow.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/ServiceLocator.h"

namespace Game {

using Utilities::LoggerProxy;
using Vornik::HyperCasual::SystemService;

void UnlockItemByRewardWindowControllerBase::Initialize(UIManager* uiManager) { _uiManager = uiManager; }

void UnlockItemByRewardWindowControllerBase::ManualUpdate()
{
    // While the confirm routine holds the lock, close clicks are ignored too, so the offer can't
    // be declined midway.
    if (_isInputLocked || !_uiRewardableWindow) {
        return;
    }
    if (_uiRewardableWindow->IsClickedCloseButton()) {
        _needsCloseWindow = true;
        SoundUtilities::PlayFunctionSe();
    }
    // A received reward blocks further confirms, so one offer pays once even though the lock has
    // been released by then.
    if (!_needsCloseWindow && !_isRewardReceived && _uiRewardableWindow->IsClickedConfirmButton()) {
        engine::StartRoutine(*this, CoHandleConfirmButtonClick());
    }
}

// Serves both ShowWindow and HideWindow, so a close request or a received reward lasts only until
// the next of either. The input lock is not touched: the confirm routine alone releases it.
void UnlockItemByRewardWindowControllerBase::RequireWindowAndClearFlags()
{
    if (!_uiRewardableWindow) {
        throw engine::ProgrammingError("UIUnlockResourceWindow is not set.");
    }
    _needsCloseWindow = false;
    _isRewardReceived = false;
}

void UnlockItemByRewardWindowControllerBase::ShowWindow(engine::RenderTexture* /*bgTexture*/)
{
    RequireWindowAndClearFlags();
}

void UnlockItemByRewardWindowControllerBase::HideWindow() { RequireWindowAndClearFlags(); }

engine::Routine UnlockItemByRewardWindowControllerBase::CoWaitRewardedReady(SystemService& systemService, bool& ready)
{
    float waited = 0.0f;
    // Readiness is tested before the time, so an advertisement that arrives on the last frame
    // still counts. With frames of 0.5 s the sum reaches 10 after 20 frames, and the 21st test is
    // the last. Unscaled time keeps the limit running when the game's time scale is zero.
    while (!(ready = systemService.RewardedReady()) && waited < RewardedReadyTimeout) {
        co_await engine::NextFrame();
        waited += engine::Time::UnscaledDeltaTime();
    }
}

engine::Routine UnlockItemByRewardWindowControllerBase::CoHandleConfirmButtonClick()
{
    const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
    const engine::Ref<SystemService> systemService = locator ? locator->Resolve<SystemService>() : nullptr;
    const engine::Ref<SaveDataModel> userSaveData = locator ? locator->Resolve<SaveDataModel>() : nullptr;
    // Leaves before the lock is taken, so a missing service does not block later clicks.
    if (!systemService || !userSaveData) {
        co_return;
    }
    LoggerProxy::Log("[UnlockItemByRewardWindowControllerBase] Starting reward process");
    // From here on each normal way out must release the lock, or ManualUpdate would ignore clicks
    // for good.
    _isInputLocked = true;
    if (!systemService->RewardedReady()) {
        systemService->LoadRewarded(false);
    }
    // Lives in this routine's frame, which persists across the wait, so the reference passed on
    // stays valid.
    bool ready = false;
    co_await CoWaitRewardedReady(*systemService, ready);
    if (!ready) {
        // None came: the player may try again.
        systemService->LoadRewarded(false);
        _isInputLocked = false;
        co_return;
    }
    SoundUtilities::PlayFunctionSe();
    // Runs only once an advertisement is ready and before it is shown, the point at which a
    // derived class freezes what the payout depends on.
    co_await OnRewardStarted(*systemService, *userSaveData);
    co_await systemService->CoShowRewarded();
    if (systemService->LastRewardedReceived()) {
        LoggerProxy::Log("[UnlockItemByRewardWindowControllerBase] Reward received, showing money window");
        co_await OnRewardReceived(*systemService, *userSaveData);
        // Set after the payout hook has finished, so an owner polling NeedsCloseWindow does not
        // close the window during the payout animation.
        _needsCloseWindow = true;
        _isRewardReceived = true;
    } else {
        LoggerProxy::Log("[UnlockItemByRewardWindowControllerBase] Reward not received");
        co_await OnRewardNotReceived(*systemService, *userSaveData);
    }
    // Asks for another advertisement after either outcome, ahead of the next confirm.
    systemService->LoadRewarded(false);
    _isInputLocked = false;
}

engine::Routine UnlockItemByRewardWindowControllerBase::OnRewardStarted(SystemService& /*systemService*/,
                                                                        SaveDataModel& /*userSaveData*/)
{
    co_return;
}

engine::Routine UnlockItemByRewardWindowControllerBase::OnRewardReceived(SystemService& /*systemService*/,
                                                                         SaveDataModel& /*userSaveData*/)
{
    throw engine::ProgrammingError("OnRewardReceived must be implemented in derived class.");
    // Never reached, but it makes this function a coroutine, so the exception is thrown as the
    // routine's body runs and not by a plain call.
    co_return;
}

engine::Routine UnlockItemByRewardWindowControllerBase::OnRewardNotReceived(SystemService& /*systemService*/,
                                                                            SaveDataModel& /*userSaveData*/)
{
    co_return;
}

// The lock and the two outcome flags are not visited; they are state of the running offer.
void UnlockItemByRewardWindowControllerBase::Fields(engine::FieldVisitor& v)
{
    v.Field("_completeAnimationDelayWhenAllReached", _completeAnimationDelayWhenAllReached);
    v.Field("_uiRewardableWindow", _uiRewardableWindow);
    v.Field("_uiManager", _uiManager);
}

} // namespace Game
