// Main's level-end half: the completed and failed sequences, the post-level unlock chain and
// the debug level jumps.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "game/behaviours/BlurredSceneEffect/BlurredSceneRenderer.h"
#include "game/behaviours/Sound/SoundController.h"
#include "game/behaviours/Sound/SoundUtilities.h"
#include "game/fighters/CharacterSkinScriptableObject.h"
#include "game/fighters/CharacterSkinSet.h"
#include "game/fighters/WeaponData.h"
#include "game/flow/AbTests.h"
#include "game/flow/CameraController.h"
#include "game/flow/Level.h"
#include "game/flow/LevelListScriptableObject.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Main.h"
#include "game/flow/PlayableManager.h"
#include "game/flow/SaveDataModel.h"
#include "game/flow/SaveDataUtilities.h"
#include "game/hypercasual/SystemService.h"
#include "game/progression/CharacterSkinSelectManager.h"
#include "game/progression/UIManager.h"
#include "game/progression/UIUnlockCharacterSkinWindow.h"
#include "game/progression/UIUnlockWeaponWindow.h"
#include "game/progression/UnlockIncreaseMoneyController.h"
#include "game/progression/UnlockMoneyByRewardController.h"
#include "game/progression/UnlockResourceScriptableObject.h"
#include "game/progression/WeaponSelectManager.h"
#include "game/utilities/CoroutineUtilities.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

using Utilities::LoggerProxy;

namespace {

// Runs what happens between the end of one level and the load of the next, as routines on Main.
// The completed sequence reports the result, plays the presentation, offers unlock windows and an
// interstitial, then advances the saved level position and calls LoadGame; the failed one skips
// the unlocks and keeps the position. The unlock steps share one chain, tell it through a callback
// that a window opened, and show that window through CoShowPostLevelWindow. They read the level
// indices of the level just played, so they must finish before the position moves. The debug jumps
// reuse the same chain.
constexpr float PerfectCoinsEndWait = 0.35f;

// The skin a total level index unlocks: the first at the first index, then one every
// interval levels. Without a positive interval only the first is given.
std::optional<std::int32_t> SkinIndexForTotalLevel(std::int32_t total, std::int32_t first, std::int32_t interval)
{
    if (total < first) {
        return std::nullopt;
    }
    // Handled before the interval test, so the first skin is given even when the interval is zero
    // or negative.
    if (total == first) {
        return 1;
    }
    // Besides reporting the bad setting, this keeps a zero interval from reaching the remainder
    // and division below.
    if (interval <= 0) {
        LoggerProxy::LogError("[Main.CoTryUnlockSkin] UnlockSkinAppearanceInterval is " + std::to_string(interval) +
                              ", so no skin follows the first");
        return std::nullopt;
    }
    if ((total - first) % interval != 0) {
        return std::nullopt;
    }
    // With first 3 and interval 5, total 3 has already returned 1, total 8 gives 5 / 5 + 1 = 2 and
    // total 13 gives 3, while total 10 leaves a remainder of 2 and unlocks nothing.
    return (total - first) / interval + 1;
}

} // namespace

// Dereferences the level manager's list without a test, so these sequences may start only once the
// table is in place.
const LevelListScriptableObject& Main::Table() const { return *_levelManager->LevelList(); }

// The result is borrowed and may be null; it does not keep the economy table alive.
const UnlockResourceScriptableObject* Main::Economy() const { return Table().UnlockResourceScriptableObject().get(); }

void Main::StartCompletedLevelSequence() { engine::StartRoutine(*this, CompletedLevelSequence()); }

void Main::StartFailedLevelSequence() { engine::StartRoutine(*this, FailedLevelSequence()); }

engine::Routine Main::CompletedLevelSequence()
{
    LoggerProxy::Log("[Main.CompletedLevelSequence]");
    _systemService->OnLevelEnd(true);
    if (IsPlayable()) {
        _playableManager->FinishedLevel();
    }
    const Level* level = CurrentLevel();
    const UnlockResourceScriptableObject* economy = Economy();
    // CoBeginResultPerfectCoinAnimation dereferences Economy() without a test of its own, so the
    // null test here is its precondition.
    if (level && level->IsPerfect() && economy && economy->PerfectBonusEnabled()) {
        // A named list: temporaries in the awaited expression do not outlive the wait cleanly.
        std::vector<engine::Routine> presentation;
        presentation.push_back(CoBeginLevelCompleteAnimation(true, 0.0f, true));
        presentation.push_back(CoBeginResultPerfectCoinAnimation());
        co_await Utilities::CoroutineUtilities::WhenAll(*this, std::move(presentation));
    } else {
        co_await CoBeginLevelCompleteAnimation(true, 0.0f, false);
    }
    // Read once so that the two tests below agree: the unlock chain runs exactly once, either
    // before or after the interstitial.
    const bool unlockAfterInterstitial = Table().CheckUnlockWeaponAfterInterstitialEnabled();
    if (!unlockAfterInterstitial) {
        co_await CoTryUnlockWindows({});
    }
    ShowInstallAppCanvasWhenDue();
    // When the windows come first, a reward taken in one of them can still make the sequence skip
    // the interstitial.
    if (!IsRewardReceived()) {
        co_await _systemService->CoTryShowInterstitial(_interstitialInterval, std::nullopt);
    }
    if (unlockAfterInterstitial) {
        co_await CoTryUnlockWindows({});
    }
    // Must follow the unlock chain, which reads the indices of the finished level, and precede
    // LoadGame, which is to load the new position.
    ProcessNextLevel();
    if (Table().CameraControllerInRootEnabled() && _cameraControllerEntity.IsAlive()) {
        _cameraControllerEntity->SetCameraFreeze(true);
    }
    LoadGame();
}

engine::Routine Main::FailedLevelSequence()
{
    LoggerProxy::Log("[Main.FailedLevelSequence]");
    _systemService->OnLevelFail(true);
    if (IsPlayable()) {
        _playableManager->FinishedLevel();
    }
    co_await _uiManager->FailedLevel(_abTests->LvEndMessageVersion(), true, 0.0f);
    ShowInstallAppCanvasWhenDue();
    co_await _systemService->CoTryShowInterstitial(_interstitialIntervalForFail, std::nullopt);
    // The position has not moved, so there is no wrap to report, and LoadGame goes on from the
    // same level.
    SaveLevelIndexData(false);
    LoadGame();
}

engine::Routine Main::CoBeginLevelCompleteAnimation(bool showUi, float noUiWait, bool isPerfect)
{
    // The sound is handed over as a callback, so the moment it plays is decided by the UI manager.
    co_await _uiManager->CompletedLevel([this] { _soundController->PlaySe("level_complete", true); }, showUi,
                                        noUiWait, isPerfect);
}

engine::Routine Main::CoBeginResultPerfectCoinAnimation()
{
    const UnlockResourceScriptableObject& economy = *Economy();
    co_await engine::WaitForSeconds(economy.ShowPerfectWaitDuration());
    const std::int32_t bonus = economy.PerfectBonusAmount();
    // The money is saved before the coins appear. The coins are only presentation, so the bonus is
    // kept even if there is no level left to spawn them.
    SaveDataUtilities::SaveData([this, bonus] { _userSaveData->AddMoney(bonus); });
    // Looked up after the wait instead of before it, so that no level pointer is carried across
    // the delay.
    if (Level* level = CurrentLevel()) {
        co_await level->SpawnCoinWhenPerfect();
    }
    co_await engine::WaitForSeconds(PerfectCoinsEndWait);
}

bool Main::IsRewardReceived() const
{
    // A controller that is missing or destroyed counts as having given no reward.
    return (_unlockMoneyByRewardController.IsAlive() && _unlockMoneyByRewardController->IsRewardReceived()) ||
           (_unlockIncreaseMoneyController.IsAlive() && _unlockIncreaseMoneyController->IsRewardReceived());
}

void Main::ShowInstallAppCanvasWhenDue()
{
    if (IsPlayable() && _playableManager->NeedsSneakPeekLevel()) {
        _playableManager->ShowInstallAppCanvas();
    }
}

engine::Routine Main::CoTryUnlockWindows(std::function<void()> onWindowOpened)
{
    bool isShownWindow = false;
    // The flag is captured by reference, which holds because this routine's frame, where the flag
    // lives, stays in place while it waits for the steps below.
    const std::function<void()> opened = [&isShownWindow, onWindowOpened] {
        isShownWindow = true;
        if (onWindowOpened) {
            onWindowOpened();
        }
    };
    co_await CoTryUnlockWeapon(opened);
    // A weapon that only earns a badge does not call opened, so the skin step still gets its turn
    // in that case.
    if (!isShownWindow) {
        co_await CoTryUnlockSkin(opened);
    }
    const UnlockResourceScriptableObject* economy = Economy();
    // A weapon or skin window ends the chain here, as does a table without the money function or
    // without an economy table; the money steps below rely on the latter.
    if (isShownWindow || !Table().MoneyFunctionEnabled() || !economy) {
        co_return;
    }
    if (economy->MoneyRewardByLevelEnabled()) {
        co_await CoTryUnlockMoney(opened);
    }
    const Level* level = CurrentLevel();
    if (economy->UnlockIncreaseMoneyEnabled() && level && level->HasTreasureBox() &&
        level->IsPlayerOpenedTreasureBox()) {
        co_await CoTryIncreaseMoney(opened);
    }
}

engine::Routine Main::CoShowPostLevelWindow(std::function<void(engine::RenderTexture*)> show,
                                            std::function<bool()> isClosed)
{
    engine::RenderTexture* blur = nullptr;
    if (_blurredSceneRenderer.IsAlive()) {
        const Level* level = CurrentLevel();
        const CameraController* camera = level ? level->CameraController() : nullptr;
        // The capture is finished before the window is shown, so the window itself is not in the
        // blurred picture. Without a level the camera passed is null.
        co_await _blurredSceneRenderer->CoCapture(camera ? camera->CameraEntity() : nullptr);
        // Borrowed from the renderer. Without a live renderer blur stays null, and the window is
        // still shown.
        blur = _blurredSceneRenderer->BlurRenderTexture().get();
    }
    _needsPausedPhysics = true;
    show(blur);
    // Tested before the first wait and then once a frame, so a missing window ends the loop
    // without waiting a frame.
    while (!isClosed()) {
        co_await engine::NextFrame();
    }
    SoundUtilities::PlayFunctionSe();
    _needsPausedPhysics = false;
}

engine::Routine Main::CoTryUnlockWeapon(std::function<void()> onWindowOpened)
{
    const WeaponData* weapon = nullptr;
    if (!Table().TryGetUnlockWeapon(_userSaveData->UnlockedWeaponIds, _userSaveData->LevelIndex,
                                    _userSaveData->TotalLevelIndex, weapon)) {
        co_return;
    }
    // When weapons are bought with money, the player gets a saved badge instead of the weapon, and
    // onWindowOpened is left uncalled.
    if (Economy() && Economy()->UnlockWeaponByMoneyEnabled()) {
        SaveDataUtilities::SaveData([this] { _userSaveData->SetHasNewPurchasableWeaponBadge(true); });
        _uiManager->ShowWeaponResourceNotificationBadge();
        co_return;
    }
    onWindowOpened();
    const std::string id = weapon->Id;
    // Saved before the window is shown, so the weapon is kept even if the window turns out to be
    // missing.
    SaveDataUtilities::SaveData([this, &id] { _userSaveData->AddUnlockedWeapon(id); });
    // Named, not temporaries (as below): a temporary's captures do not survive the wait.
    std::function<void(engine::RenderTexture*)> show = [this, thumbnail = weapon->DefaultThumbnail,
                                                        label = weapon->Label](engine::RenderTexture* blur) {
        _uiManager->ShowUnlockWeaponWindow(blur, thumbnail, label, false);
    };
    std::function<bool()> isClosed = [this] {
        // Fetched anew on each poll, so no window pointer is held between frames.
        const UIUnlockWeaponWindow* window = _uiManager->UnlockWeaponWindow();
        return !window || window->IsClickedCloseButton();
    };
    co_await CoShowPostLevelWindow(std::move(show), std::move(isClosed));
}

engine::Routine Main::CoTryUnlockSkin(std::function<void()> onWindowOpened)
{
    LoggerProxy::Log("[Main.CoTryUnlockSkin] check try get unlock ...");
    const UnlockResourceScriptableObject* economy = Economy();
    if (!economy || !economy->UnlockCharacterSkinByLevelClearedEnabled()) {
        co_return;
    }
    const std::optional<std::int32_t> target = SkinIndexForTotalLevel(
        _userSaveData->TotalLevelIndex, economy->UnlockFirstSkinLevelIndex(), economy->UnlockSkinAppearanceInterval());
    std::optional<UnlockSkinInfo> info;
    // The lookup can fail in three ways, each ending the step quietly: no skin is due at this
    // total, the table offers none for that index, or the entry carries no skin set.
    if (!target || !Table().TryGetUnlockSkin(*target, _userSaveData->OwnedSkinDataList, info) || !info ||
        !info->SkinSet) {
        co_return;
    }
    // The show callback captures this reference and runs after the capture wait, so info has to
    // stay in scope until the window closes.
    const CharacterSkinSet& skin = *info->SkinSet;
    LoggerProxy::Log("[Main.CoTryUnlockSkin] new: " + skin.Id);
    if (economy->UnlockCharacterSkinByMoneyEnabled()) {
        SaveDataUtilities::SaveData([this] { _userSaveData->SetHasNewPurchasableSkinBadge(true); });
        _uiManager->ShowCharacterSkinResourceNotificationBadge();
        co_return;
    }
    onWindowOpened();
    std::function<void(engine::RenderTexture*)> show = [this, &skin](engine::RenderTexture* blur) {
        const auto& catalogue = Table().CharacterSkinScriptableObject();
        _uiManager->ShowUnlockCharacterSkinWindow(blur, catalogue ? catalogue->GetSkinThumbnail(skin) : nullptr);
        LoggerProxy::Log("[Main.CoTryUnlockSkin] keep skin id: " + skin.Id);
        // Unlike the weapon, the skin is added inside the callback, after the window has been
        // requested.
        SaveDataUtilities::SaveData([this, &skin] { _userSaveData->AddOwnedSkin(skin.Id); });
    };
    std::function<bool()> isClosed = [this] {
        const UIUnlockCharacterSkinWindow* window = _uiManager->UnlockCharacterSkinWindow();
        return !window || window->IsClickedCloseButton();
    };
    co_await CoShowPostLevelWindow(std::move(show), std::move(isClosed));
}

engine::Routine Main::CoTryUnlockMoney(std::function<void()> onWindowOpened)
{
    // Dereferenced untested; CoTryUnlockWindows has already returned when there is no economy
    // table.
    const UnlockResourceScriptableObject& economy = *Economy();
    if (!economy.MoneyRewardByLevelEnabled() || !economy.IsMoneyRewardLevel(_userSaveData->TotalLevelIndex) ||
        !_unlockMoneyByRewardController.IsAlive()) {
        co_return;
    }
    LoggerProxy::Log("[Main.CoTryUnlockMoney] Level " + std::to_string(_userSaveData->LevelIndex) +
                     " is money reward level");
    onWindowOpened();
    std::function<void(engine::RenderTexture*)> show = [this](engine::RenderTexture* blur) {
        _unlockMoneyByRewardController->ShowWindow(blur);
    };
    std::function<bool()> isClosed = [controller = _unlockMoneyByRewardController] {
        // A controller destroyed while its window is open counts as closed; otherwise the wait
        // would never end.
        return !controller.IsAlive() || controller->NeedsCloseWindow();
    };
    co_await CoShowPostLevelWindow(std::move(show), std::move(isClosed));
}

engine::Routine Main::CoTryIncreaseMoney(std::function<void()> onWindowOpened)
{
    const UnlockResourceScriptableObject& economy = *Economy();
    if (!economy.UnlockIncreaseMoneyEnabled() || !_unlockIncreaseMoneyController.IsAlive()) {
        co_return;
    }
    LoggerProxy::Log("[Main.CoTryIncreaseMoney] Level " + std::to_string(_userSaveData->LevelIndex) +
                     " is increase money level");
    onWindowOpened();
    // Worked out before the wait and captured by value, so the window shows the sum for the level
    // just played.
    const std::int32_t amount = economy.CalculateTreasureBoxMoney(_userSaveData->TotalLevelIndex);
    std::function<void(engine::RenderTexture*)> show = [this, amount](engine::RenderTexture* blur) {
        _unlockIncreaseMoneyController->ShowWindow(blur, amount);
    };
    std::function<bool()> isClosed = [controller = _unlockIncreaseMoneyController] {
        return !controller.IsAlive() || controller->NeedsCloseWindow();
    };
    co_await CoShowPostLevelWindow(std::move(show), std::move(isClosed));
}

void Main::OnNextLevelButtonHandler()
{
    if (CanJumpLevel()) {
        engine::StartRoutine(*this, OnNextLevelButtonHandlerInternal());
    }
}

void Main::OnPrevLevelButtonHandler()
{
    if (CanJumpLevel()) {
        engine::StartRoutine(*this, OnPrevLevelButtonHandlerInternal());
    }
}

bool Main::CanJumpLevel() const
{
    const bool selecting = (_weaponSelectManager.IsAlive() && _weaponSelectManager->IsOpeningSelectWindow()) ||
                           (_characterSkinSelectManager.IsAlive() && _characterSkinSelectManager->IsOpeningSelectWindow());
    const Level* level = CurrentLevel();
    // The last term stays false from the start of one jump until its LoadGame call returns, so
    // repeated presses do not start overlapping jumps.
    return !selecting && !(level && level->IsConfirmResult()) && !_isDebuggingLevels;
}

engine::Routine Main::OnNextLevelButtonHandlerInternal()
{
    _isDebuggingLevels = true;
    // The chain runs for the level being left, as after a normal win, and therefore before the
    // position changes.
    co_await CoTryUnlockWindows({});
    ProcessNextLevel();
    LoadGame();
    _isDebuggingLevels = false;
}

engine::Routine Main::OnPrevLevelButtonHandlerInternal()
{
    _isDebuggingLevels = true;
    co_await CoTryUnlockWindows({});
    // Stepping back is the one difference from the forward jump; the unlock chain still runs
    // first, against the old position.
    ProcessPrevLevel();
    LoadGame();
    _isDebuggingLevels = false;
}

} // namespace Game
