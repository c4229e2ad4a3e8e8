/*
 * Acts as the single entry to the game's UI, passing updates, button reads and show or hide
 * requests on to the parts that do the work. Initialize checks the scene references and templates,
 * spawns the windows, then wires and configures them. Most other methods test the part they need,
 * so a missing one turns the call into a no-op or a neutral result. ManualUpdate steps the parts,
 * including the coins that BeginCoinAnimation waits for. Level endings and coin bursts are
 * coroutines, and world points are turned into canvas points through a camera.
 */
#include "game/progression/UIManager.h"

#include <array>
#include <cmath>
#include <utility>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Wait.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/behaviours/ReportUnsetField.h"
#include "game/behaviours/UI/CanvasUtilities.h"
#include "game/progression/UIAnnotation.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/progression/UIBehaviourScriptableObject.h"
#include "game/progression/UICharacterSkinSelectWindow.h"
#include "game/progression/UIOpenResourceSelectButton.h"
#include "game/progression/UIReinforcementSelectWindow.h"
#include "game/progression/UIToolContainer.h"
#include "game/progression/UIUnlockCharacterSkinWindow.h"
#include "game/progression/UIUnlockIncreaseMoneyWindow.h"
#include "game/progression/UIUnlockMoneyByRewardWindow.h"
#include "game/progression/UIUnlockWeaponWindow.h"
#include "game/progression/UIUtilities.h"
#include "game/progression/UIWeaponSelectWindow.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

using Utilities::LoggerProxy;

namespace {

// After a failed level, with the version that shows a text; "Don’t" takes a typographic apostrophe.
constexpr const char* FailedTexts[] = {"Try Again!", "Keep Going!", "Nice Try!",
                                       "Don\u2019t Stop!", "Next Time!", "Go for It!"};

} // namespace

UIManager::UIManager() : _retryFlagWatcher(false, true) {}

// Puts the scene's own parts into their hidden starting state. Each reference is tested
// separately, because the check for required references runs from Initialize and not from here.
void UIManager::Awake()
{
    if (_playerAnnotationImage) {
        _playerAnnotationImage->GetGameObject()->SetActive(false);
    }
    if (_dragToFightPromptController) {
        _dragToFightPromptController->Hide();
    }
    if (_explanationHandController) {
        _explanationHandController->Hide();
    }
    HideExplanationLineRenderer();
    if (_uiUnlockWeaponWindow) {
        _uiUnlockWeaponWindow->Hide();
    }
    if (_uiRewardMoneyWindow) {
        _uiRewardMoneyWindow->Hide();
    }
    if (_uiLoadingWindow) {
        _uiLoadingWindow->Hide();
    }
    if (_blockInputPanel) {
        _blockInputPanel->SetActive(false);
    }
    if (_mainCanvas) {
        _graphicRaycaster = _mainCanvas->GetComponent<engine::GraphicRaycaster>();
    }
}

// Reports an unset reference and returns false. The explanation prompt, hand and line are not in
// the list: they are optional and tested where they are used.
bool UIManager::HasRequiredReferences() const
{
    // Names the caller, so that the log points to the step that was refused.
    constexpr const char* where = "UIManager.Initialize";
    using Utilities::ReportUnsetField;
    // The || chain stops at the first unset field, so one run reports one missing reference even
    // when several are unset.
    return !(ReportUnsetField(*this, _mainCanvas, where, "_mainCanvas") ||
             ReportUnsetField(*this, _playerAnnotationImage, where, "_playerAnnotationImage") ||
             ReportUnsetField(*this, _uiHitCountTextController, where, "_uiHitCountTextController") ||
             ReportUnsetField(*this, _uiParticipantLevelAnnotationPool, where, "_uiParticipantLevelAnnotationPool") ||
             ReportUnsetField(*this, _uiHitAnnotationPool, where, "_uiHitAnnotationPool") ||
             ReportUnsetField(*this, _uiSlashImage, where, "_uiSlashImage") ||
             ReportUnsetField(*this, _canvasRect, where, "_canvasRect") ||
             ReportUnsetField(*this, _spawnAnchor, where, "_spawnAnchor") ||
             ReportUnsetField(*this, _spawnAnchorFront, where, "_spawnAnchorFront") ||
             ReportUnsetField(*this, _uiUnlockWeaponWindow, where, "_uiUnlockWeaponWindow") ||
             ReportUnsetField(*this, _blockInputPanel, where, "_blockInputPanel") ||
             ReportUnsetField(*this, _uiLoadingWindow, where, "_uiLoadingWindow") ||
             ReportUnsetField(*this, _uiRewardMoneyWindow, where, "_uiRewardMoneyWindow") ||
             ReportUnsetField(*this, _coinAnimationController, where, "_coinAnimationController"));
}

// Checks the templates before anything is spawned, so a missing one does not leave a partly built
// UI. It stops at the first one missing.
bool UIManager::HasRequiredTemplates(const UIManagerArgs& args) const
{
    // Holds addresses of the members of args, which avoids copying the shared pointers; the table
    // is used only during this call.
    const std::pair<const std::shared_ptr<engine::Template>*, const char*> templates[] = {
        {&args.ToolContainerPrefab, "ToolContainerPrefab"},
        {&args.CharacterSkinSelectWindowPrefab, "CharacterSkinSelectWindowPrefab"},
        {&args.WeaponSelectWindowPrefab, "WeaponSelectWindowPrefab"},
        {&args.UnlockCharacterSkinWindowPrefab, "UnlockCharacterSkinWindowPrefab"},
        {&args.UnlockIncreaseMoneyWindowPrefab, "UnlockIncreaseMoneyWindowPrefab"},
        {&args.ReinforcementSelectWindowPrefab, "ReinforcementSelectWindowPrefab"}};
    for (const auto& [prefab, name] : templates) {
        if (!*prefab) {
            LoggerProxy::LogError("[UIManager.Initialize] " + Name() + ": UIManagerArgs." + name + " is not set");
            return false;
        }
    }
    return true;
}

// Copies a template under the anchor and returns the component of type T from the copy's root
// object. If the root has none, the error names both template and type, and the null result makes
// Initialize stop.
template <class T>
T* UIManager::Spawn(const engine::Template& prefab, engine::RectTransform& anchor) const
{
    engine::GameObject* copy = engine::Instantiate(prefab, &anchor);
    T* component = copy->GetComponent<T>();
    if (component == nullptr) {
        LoggerProxy::LogError("[UIManager.Initialize] " + Name() + ": the template " + prefab.Root().Name() +
                              " has no " + engine::TypeRegistry::NameOf(typeid(T)) + " at its root");
    }
    return component;
}

// Dereferences the anchors and templates without testing them, so both Has... checks must have
// passed. The character skin unlock window is the one placed under _spawnAnchorFront; the others
// share _spawnAnchor.
void UIManager::InstantiateTemplates(const UIManagerArgs& args)
{
    _uiToolContainer = Spawn<Game::UIToolContainer>(*args.ToolContainerPrefab, *_spawnAnchor);
    _uiCharacterSkinSelectWindow = Spawn<UICharacterSkinSelectWindow>(*args.CharacterSkinSelectWindowPrefab, *_spawnAnchor);
    _uiWeaponSelectWindow = Spawn<UIWeaponSelectWindow>(*args.WeaponSelectWindowPrefab, *_spawnAnchor);
    _uiUnlockCharacterSkinWindow =
        Spawn<UIUnlockCharacterSkinWindow>(*args.UnlockCharacterSkinWindowPrefab, *_spawnAnchorFront);
    _uiUnlockIncreaseMoneyWindow =
        Spawn<UIUnlockIncreaseMoneyWindow>(*args.UnlockIncreaseMoneyWindowPrefab, *_spawnAnchor);
    _uiReinforcementSelectWindow =
        Spawn<UIReinforcementSelectWindow>(*args.ReinforcementSelectWindowPrefab, *_spawnAnchor);
}

// Meant to run once, since another run would spawn a second set of windows and subscribe to the
// coin controller again. The order matters: checks, spawning, a test of the spawned parts, then
// setup.
void UIManager::Initialize(const UIManagerArgs& args)
{
    // References are checked first, and a failure there skips the template check. Either failure
    // leaves everything as Awake set it.
    if (!HasRequiredReferences() || !HasRequiredTemplates(args)) {
        return;
    }
    // Kept because later calls read them: the annotation methods use the battle settings and
    // ResetLevel uses the tool level settings.
    _battleUIBehaviour = args.BattleUIBehaviour;
    _uiBehaviourScriptableObject = args.UIBehaviourScriptableObject;
    InstantiateTemplates(args);
    // A null here means that a template lacked its component, which Spawn has already logged.
    // Stopping now keeps the setup below free of null tests.
    if (!_uiToolContainer || !_uiCharacterSkinSelectWindow || !_uiWeaponSelectWindow || !_uiUnlockCharacterSkinWindow ||
        !_uiUnlockIncreaseMoneyWindow || !_uiReinforcementSelectWindow) {
        return;
    }
    // Comes before InitializeToggles, which fetches its buttons from this container.
    _uiToolContainer->Initialize(args.MoneyFunctionEnabled, args.ReinforcementFunctionEnabled);
    _uiWeaponSelectWindow->Hide();
    UIUtilities::SetUIOverlayLayer(_uiUnlockCharacterSkinWindow->GetGameObject(), 0);
    _uiUnlockCharacterSkinWindow->Hide();
    _uiUnlockIncreaseMoneyWindow->Hide();
    _uiReinforcementSelectWindow->Hide();

    _coinAnimationController->Initialize();
    // Connects coin arrivals to the money display: a coin reports to its controller, which raises
    // this event.
    _coinAnimationController->OnCoinReached.Subscribe(this, &UIManager::OnCoinReached);
    _uiHitCountTextController->Initialize();
    _uiParticipantLevelAnnotationPool->Initialize();
    _uiHitAnnotationPool->Initialize();

    InitializeToggles(args);
    // Replaces the hidden state set in Awake when the battle settings ask for the label.
    _playerAnnotationImage->GetGameObject()->SetActive(_battleUIBehaviour.IsShownYouLabel);
    // These four durations overwrite whatever was set through Fields, so the values in args are
    // the ones the level routines use.
    _waitStartCompletedLevelDuration = args.ResultUIBehaviour.WaitStartCompletedLevelDuration;
    _keepCompletedLevelDuration = args.ResultUIBehaviour.KeepCompletedLevelDuration;
    _waitFailedLevelDuration = args.ResultUIBehaviour.WaitFailedLevelDuration;
    _keepFailedLevelDuration = args.ResultUIBehaviour.KeepFailedLevelDuration;
    InitializeExplanation();

    // One blocking panel is shared by all four unlock windows.
    engine::GameObject* panel = _blockInputPanel.Get();
    _uiUnlockWeaponWindow->Initialize(panel);
    _uiUnlockCharacterSkinWindow->Initialize(panel);
    _uiUnlockIncreaseMoneyWindow->Initialize(panel);
    _uiRewardMoneyWindow->Initialize(panel);
    // With this function on, the tool buttons start hidden; ResetLevel decides from the level
    // index whether they appear.
    if (_uiBehaviourScriptableObject && _uiBehaviourScriptableObject->ShownToolLevelFunctionEnabled()) {
        _uiToolContainer->HideSelectableToolUIButton();
    }
}

// Sets visibility and state separately: a toggle that is hidden still receives its initial value.
// PlayableBehaviourEnabled hides both toggles even when their own functions are enabled.
void UIManager::InitializeToggles(const UIManagerArgs& args)
{
    Utilities::UIToggleButton* se = _uiToolContainer->SeMutedToggleButton();
    Utilities::UIToggleButton* vibration = _uiToolContainer->VibrationEnabledToggleButton();
    if (se != nullptr) {
        se->SetVisibility(!args.PlayableBehaviourEnabled && args.SeFunctionEnabled);
    }
    if (vibration != nullptr) {
        vibration->SetVisibility(!args.PlayableBehaviourEnabled && args.VibrationFunctionEnabled);
    }
    SetSeMuted(args.SeInitialMuted);
    SetVibrationEnabled(args.VibrationInitialEnabled);
}

// Neither part is required, so an unset one is skipped without an error.
void UIManager::InitializeExplanation()
{
    if (_dragToFightPromptController) {
        _dragToFightPromptController->Initialize();
    }
    if (_explanationHandController) {
        _explanationHandController->Initialize();
    }
}

// Stores the camera even when it is null, in which case the canvas keeps its settings and
// FightCanvasPoint falls back to the zero point.
void UIManager::SetCamera(engine::Camera* camera)
{
    _camera = camera;
    if (!_mainCanvas || camera == nullptr) {
        return;
    }
    _mainCanvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    _mainCanvas->worldCamera = camera;
    // Puts the canvas just beyond the near clip plane, as anything nearer would be clipped. A near
    // plane of 0.3 gives a distance of 0.4.
    _mainCanvas->planeDistance = camera->nearClipPlane + 0.1f;
}

// Steps the parts once per call, testing each one so that it also works before Initialize.
// rewardedReady concerns only the unlock windows.
void UIManager::ManualUpdate(bool rewardedReady)
{
    if (_uiToolContainer) {
        _uiToolContainer->ManualUpdate();
    }
    if (_coinAnimationController) {
        _coinAnimationController->ManualUpdate();
    }
    // The watcher must see the raw flag before it is cleared, or the click would be lost. Clearing
    // it once flagged lets a later click set it again.
    _retryFlagWatcher.Watch(_isClickedRetryButton);
    if (_retryFlagWatcher.IsFlagged()) {
        _isClickedRetryButton = false;
    }
    if (_uiHitCountTextController) {
        _uiHitCountTextController->ManualUpdate();
    }
    if (_uiParticipantLevelAnnotationPool) {
        _uiParticipantLevelAnnotationPool->ManualUpdate();
    }
    if (_uiHitAnnotationPool) {
        _uiHitAnnotationPool->ManualUpdate();
    }
    if (_uiSlashImage) {
        _uiSlashImage->ManualUpdate();
    }
    if (_dragToFightPromptController) {
        _dragToFightPromptController->ManualUpdate();
    }
    if (_explanationHandController) {
        _explanationHandController->ManualUpdate();
    }
    // Entries are null for windows that were not spawned. Hidden windows are stepped too, as
    // visibility is not tested here.
    for (UIUnlockResourceWindow* window : UnlockWindows()) {
        if (window != nullptr) {
            window->ManualUpdate(rewardedReady);
        }
    }
    if (_uiLoadingWindow) {
        _uiLoadingWindow->ManualUpdate();
    }
}

// Builds a new array of raw pointers on each call, so the result follows the current Refs and
// should not be stored. Adding a window means changing the array size in the return type as well.
std::array<UIUnlockResourceWindow*, 4> UIManager::UnlockWindows() const
{
    return {_uiUnlockWeaponWindow.Get(), _uiUnlockCharacterSkinWindow.Get(), _uiUnlockIncreaseMoneyWindow.Get(),
            _uiRewardMoneyWindow.Get()};
}

// Prepares the UI for a level: level index view first, then the retry watcher, button states and
// annotation pools, and last the visibility of the tool buttons.
void UIManager::ResetLevel(std::int32_t levelIndexViewVersion, std::int32_t totalLevelIndex)
{
    if (_uiToolContainer) {
        // The index view needs both conditions: version 55 with level 0 hides it, and so does any
        // other version with level 7.
        if (levelIndexViewVersion == 55 && totalLevelIndex > 0) {
            _uiToolContainer->SetTotalLevelIndexView(totalLevelIndex);
            _uiToolContainer->ShowLevelIndexView();
        } else {
            _uiToolContainer->HideLevelIndexView();
        }
    }
    _retryFlagWatcher.Init();
    if (_uiToolContainer) {
        _uiToolContainer->ResetStates();
    }
    if (_uiParticipantLevelAnnotationPool) {
        _uiParticipantLevelAnnotationPool->Reset();
    }
    if (_uiHitAnnotationPool) {
        _uiHitAnnotationPool->Reset();
    }
    // When the function is off, the tool buttons keep their present visibility.
    if (_uiToolContainer && _uiBehaviourScriptableObject &&
        _uiBehaviourScriptableObject->ShownToolLevelFunctionEnabled()) {
        // The threshold level itself shows the buttons: with a threshold of 3, levels 0 to 2 hide
        // them and level 3 shows them.
        if (totalLevelIndex < _uiBehaviourScriptableObject->ShownToolLevelIndex()) {
            _uiToolContainer->HideSelectableToolUIButton();
        } else {
            _uiToolContainer->ShowSelectableToolUIButton();
        }
    }
}

// The toggle stands for sound being on, so the flag is inverted: muted true turns the toggle off.
void UIManager::SetSeMuted(bool seMuted)
{
    if (Utilities::UIToggleButton* toggle = _uiToolContainer ? _uiToolContainer->SeMutedToggleButton() : nullptr) {
        toggle->SetEnabled(!seMuted);
    }
}

// Unlike the sound toggle, this one takes the flag as it is.
void UIManager::SetVibrationEnabled(bool vibrationEnabled)
{
    if (Utilities::UIToggleButton* toggle =
            _uiToolContainer ? _uiToolContainer->VibrationEnabledToggleButton() : nullptr) {
        toggle->SetEnabled(vibrationEnabled);
    }
}

namespace {

// Lets the click queries below treat a button the container does not have as not clicked.
bool Clicked(const Utilities::UIButtonBase* button) { return button != nullptr && button->IsClicked(); }

// Accepts null, so callers can pass on a missing container or button without testing it.
void SetBadge(UIOpenResourceSelectButton* button, bool shown)
{
    if (button == nullptr) {
        return;
    }
    if (shown) {
        button->ShowResourceNotificationBadge();
    } else {
        button->HideResourceNotificationBadge();
    }
}

} // namespace

// Like the other click queries, returns false while there is no tool container; the && keeps the
// null Ref from being dereferenced.
bool UIManager::IsClickedSeMutedToggleButton() const
{
    return _uiToolContainer && Clicked(_uiToolContainer->SeMutedToggleButton());
}

bool UIManager::IsClickedVibrationEnabledToggleButton() const
{
    return _uiToolContainer && Clicked(_uiToolContainer->VibrationEnabledToggleButton());
}

bool UIManager::IsClickedOpenWeaponSelectWindowButton() const
{
    return _uiToolContainer && Clicked(_uiToolContainer->OpenWeaponSelectWindowButton());
}

bool UIManager::IsClickedOpenCharacterSkinSelectWindowButton() const
{
    return _uiToolContainer && Clicked(_uiToolContainer->OpenCharacterSkinSelectWindowButton());
}

bool UIManager::IsClickedOpenReinforcementWindowButton() const
{
    return _uiToolContainer && Clicked(_uiToolContainer->OpenReinforcementSelectWindowButton());
}

// Runs the same container reset as ResetLevel, without touching the level view, the annotation
// pools or the retry watcher.
void UIManager::ResetToolContainerButtonStates()
{
    if (_uiToolContainer) {
        _uiToolContainer->ResetStates();
    }
}

// These four are fixed-value forms of the two flag setters below, which hold the actual path to
// the buttons.
void UIManager::ShowWeaponResourceNotificationBadge() { SetWeaponResourceNotificationBadgeFlag(true); }
void UIManager::HideWeaponResourceNotificationBadge() { SetWeaponResourceNotificationBadgeFlag(false); }
void UIManager::ShowCharacterSkinResourceNotificationBadge() { SetCharacterSkinResourceNotificationBadgeFlag(true); }
void UIManager::HideCharacterSkinResourceNotificationBadge() { SetCharacterSkinResourceNotificationBadgeFlag(false); }

// Without a container the null button ends in SetBadge, which ignores it.
void UIManager::SetWeaponResourceNotificationBadgeFlag(bool flag)
{
    SetBadge(_uiToolContainer ? _uiToolContainer->OpenWeaponSelectWindowButton() : nullptr, flag);
}

void UIManager::SetCharacterSkinResourceNotificationBadgeFlag(bool flag)
{
    SetBadge(_uiToolContainer ? _uiToolContainer->OpenCharacterSkinSelectWindowButton() : nullptr, flag);
}

// The callback is taken by value because the coroutine must still own it after its first wait. The
// caller learns that the ending is over when the routine finishes.
engine::Routine UIManager::CompletedLevel(std::function<void()> onBeginAnimation, bool showUi, float noUiWait,
                                          bool isPerfect)
{
    // Without UI the callback runs at once and the wait follows; with UI the wait comes first and
    // the callback starts together with the banner.
    if (!showUi) {
        if (onBeginAnimation) {
            onBeginAnimation();
        }
        co_await engine::WaitForSeconds(noUiWait);
        co_return;
    }
    co_await engine::WaitForSeconds(_waitStartCompletedLevelDuration);
    if (onBeginAnimation) {
        onBeginAnimation();
    }
    // Tested after the wait, since the container may have gone while the routine was suspended.
    if (_uiToolContainer) {
        Utilities::LevelResultUIAnimation* banner =
            isPerfect ? _uiToolContainer->PerfectLevelAnimation() : _uiToolContainer->CompletedLevelAnimation();
        if (banner != nullptr) {
            banner->BeginAnimation();
        }
    }
    // Keeps the routine alive while the banner shows: waits of 0.5 before and 2 here end it about
    // 2.5 seconds after the start.
    co_await engine::WaitForSeconds(_keepCompletedLevelDuration);
}

// Counterpart of CompletedLevel without a callback: it waits, shows a text or a banner depending
// on the message version, and waits again.
engine::Routine UIManager::FailedLevel(std::int32_t lvEndMessageVersion, bool showUi, float noUiWait)
{
    if (!showUi) {
        co_await engine::WaitForSeconds(noUiWait);
        co_return;
    }
    co_await engine::WaitForSeconds(_waitFailedLevelDuration);
    if (_uiToolContainer) {
        if (lvEndMessageVersion == 55) {
            // The table has six texts, so valid indexes run from 0 to 5; the bound 6 has to change
            // with the table.
            _uiToolContainer->SetFailedLevelText55(FailedTexts[engine::Random::Range(0, 6)]);
        } else if (Utilities::LevelResultUIAnimation* banner = _uiToolContainer->FailedLevelAnimation()) {
            banner->BeginAnimation();
        }
    }
    co_await engine::WaitForSeconds(_keepFailedLevelDuration);
    // Tested again because a second wait lies between. The hide call runs for the banner versions
    // as well.
    if (_uiToolContainer) {
        _uiToolContainer->HideFailedLevelText55();
    }
}

// Common start for the arguments of the four Show methods below: only the background is set, and
// the other members keep their defaults until a caller fills them.
UIUnlockResourceWindow::UIUnlockResourceWindowShowArgs UIManager::BackgroundArgs(engine::RenderTexture* bgTexture)
{
    UIUnlockResourceWindow::UIUnlockResourceWindowShowArgs args;
    args.BgTexture = bgTexture;
    return args;
}

// The only one of the unlock calls that sets the immediate flag and background colour. An empty
// bgColor is passed on as empty, not replaced with a colour here.
void UIManager::ShowUnlockWeaponWindow(engine::RenderTexture* bgTexture, std::shared_ptr<engine::Sprite> thumbnail,
                                       const std::string& label, bool immediateShow,
                                       std::optional<engine::Color> bgColor)
{
    UIUnlockResourceWindow::UIUnlockResourceWindowShowArgs args = BackgroundArgs(bgTexture);
    args.ImmediateShow = immediateShow;
    args.BgColor = bgColor;
    // The thumbnail came in by value, so moving it hands over this call's share without another
    // reference count change.
    args.Thumbnail = std::move(thumbnail);
    args.Label = label;
    if (_uiUnlockWeaponWindow) {
        _uiUnlockWeaponWindow->Show(args);
    }
}

// Leaves the label, colour and immediate flag at their defaults.
void UIManager::ShowUnlockCharacterSkinWindow(engine::RenderTexture* bgTexture,
                                              std::shared_ptr<engine::Sprite> unlockedSkinThumbnail)
{
    UIUnlockResourceWindow::UIUnlockResourceWindowShowArgs args = BackgroundArgs(bgTexture);
    args.Thumbnail = std::move(unlockedSkinThumbnail);
    if (_uiUnlockCharacterSkinWindow) {
        _uiUnlockCharacterSkinWindow->Show(args);
    }
}

// Money windows receive the amount beside the shared arguments, not inside them.
void UIManager::ShowUnlockRewardMoneyWindow(engine::RenderTexture* bgTexture, std::int32_t moneyAmount)
{
    if (_uiRewardMoneyWindow) {
        _uiRewardMoneyWindow->ShowMoneyReward(BackgroundArgs(bgTexture), moneyAmount);
    }
}

void UIManager::ShowUnlockIncreaseMoneyWindow(engine::RenderTexture* bgTexture, std::int32_t moneyAmount)
{
    if (_uiUnlockIncreaseMoneyWindow) {
        _uiUnlockIncreaseMoneyWindow->Show(BackgroundArgs(bgTexture), moneyAmount);
    }
}

namespace {

// A template, because the windows are held in Refs of different types; a Ref that tests false is
// skipped.
template <class T>
void HideIfAlive(const engine::Ref<T>& window)
{
    if (window) {
        window->Hide();
    }
}

} // namespace

void UIManager::CloseUnlockWeaponWindow() { HideIfAlive(_uiUnlockWeaponWindow); }
void UIManager::CloseUnlockCharacterSkinWindow() { HideIfAlive(_uiUnlockCharacterSkinWindow); }
void UIManager::CloseUnlockRewardMoneyWindow() { HideIfAlive(_uiRewardMoneyWindow); }
void UIManager::CloseUnlockIncreaseMoneyWindow() { HideIfAlive(_uiUnlockIncreaseMoneyWindow); }
// InstantiateTemplates does not spawn this window; its Ref is exposed through Fields instead.
void UIManager::CloseUnlockCharacterSkinWindowForSelectWindowRewarded()
{
    HideIfAlive(_uiUnlockCharacterSkinWindowForSelectWindowRewarded);
}
void UIManager::CloseReinforcementWindow() { HideIfAlive(_uiReinforcementSelectWindow); }

// The money methods below reach the display through this one lookup. It gives null when there is
// no container, which they test for.
UIMoneyDisplay* UIManager::MoneyDisplay() const { return _uiToolContainer ? _uiToolContainer->MoneyDisplay() : nullptr; }

void UIManager::SetMoneyDisplay(std::int64_t currentMoney)
{
    if (UIMoneyDisplay* display = MoneyDisplay()) {
        display->SetMoney(currentMoney);
    }
}

// Logs before looking up the display, so the log line does not prove that a display was updated.
void UIManager::AddMoneyDisplay(std::int64_t addMoney, bool useAnimation, bool showAnnotation)
{
    LoggerProxy::Log("[UIManager.AddMoneyDisplay] add: " + std::to_string(addMoney) +
                     ", showAnnotation: " + (showAnnotation ? "True" : "False"));
    if (UIMoneyDisplay* display = MoneyDisplay()) {
        display->AddMoney(addMoney, useAnimation, showAnnotation);
    }
}

void UIManager::ShowAddMoneyAnnotation(std::int64_t addMoney)
{
    if (UIMoneyDisplay* display = MoneyDisplay()) {
        display->ShowAddMoneyAnnotation(addMoney);
    }
}

// Supplies the point that the coins of BeginCoinAnimation fly to, or null without a money display.
engine::RectTransform* UIManager::GetCoinUITarget() const
{
    const UIMoneyDisplay* display = MoneyDisplay();
    return display ? display->SweepMoneyTargetRectTransform() : nullptr;
}

// Launches a burst, waits until its coins have arrived, then waits endedDelay more. With no
// controller only the delay remains. The coins move only through ManualUpdate, so that has to keep
// running during the wait.
engine::Routine UIManager::BeginCoinAnimation(std::int32_t amount, float endedDelay, engine::Vector2 initialPosition)
{
    LoggerProxy::Log("[UIManager.GetCoinAnimation] Adding " + std::to_string(amount) + " coins to user");
    // A local copy stays in the coroutine's frame for the whole wait, and the loop tests it again
    // on each pass before using it.
    const engine::Ref<UIGetCoinAnimationController> coins = _coinAnimationController;
    if (coins) {
        coins->BeginAnimation(GetCoinUITarget(), amount, initialPosition);
    }
    // Polled here, not through a waited condition: the Ref such a condition captures was released
    // once too often, which freed the controller's reference count under later holders.
    while (coins && !coins->IsEndedAnimation()) {
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(endedDelay);
}

// Called for every arriving coin but acts on the first alone, using the total. For 100 split over
// 10 coins the display animates by 100 once, not ten times by 10.
void UIManager::OnCoinReached(std::int64_t totalDeltaValue, std::int64_t deltaValue, bool isFirstCoin)
{
    if (!isFirstCoin) {
        return;
    }
    LoggerProxy::Log("[UIManager.OnCoinReached] totalDeltaValue: " + std::to_string(totalDeltaValue) +
                     ", deltaValue: " + std::to_string(deltaValue) + ", isFirstCoin: True");
    if (UIMoneyDisplay* display = MoneyDisplay()) {
        display->AnimateAddMoney(totalDeltaValue);
        display->ShowAddMoneyAnnotation(totalDeltaValue);
    }
}

// Turns damage into a whole number with an upper limit. NaN, infinities and values above
// MaxShownDamage all show that limit.
std::string UIManager::DamageText(double damageValue)
{
    const double shown = std::isfinite(damageValue) && damageValue <= MaxShownDamage ? damageValue : MaxShownDamage;
    // In the default rounding mode nearbyint takes halves to the even neighbour: 2.5 shows as 2
    // and 3.5 as 4.
    return std::to_string(static_cast<long long>(std::nearbyint(shown)));
}

// Converts a world point using the camera given to SetCamera. Without that camera or the canvas
// rectangle it returns the zero point, so labels are still placed, but at zero.
engine::Vector3 UIManager::FightCanvasPoint(const engine::Vector3& position) const
{
    if (!_camera || !_canvasRect) {
        return {0.0f, 0.0f, 0.0f};
    }
    return Utilities::CanvasUtilities::WorldToScreenSpaceCamera(*_camera, _camera.Get(), *_canvasRect, position);
}

void UIManager::ShowHitDamageAnnotation(const engine::Vector3& position, float damageValue)
{
    // The setting is tested before any conversion, so switched-off annotations cost no projection
    // or text.
    if (!_battleUIBehaviour.IsShownDamageAnnotation || !_uiHitAnnotationPool) {
        return;
    }
    const engine::Vector3 point = FightCanvasPoint(position);
    _uiHitAnnotationPool->ShowAnnotation(_uiHitAnnotationPool->BuildHitAnnotation(point, DamageText(damageValue)));
}

void UIManager::ShowParticipantLevelAnnotation(const engine::Vector3& position, std::int32_t level)
{
    // Level labels follow the damage annotation setting; they have no switch of their own here.
    if (!_battleUIBehaviour.IsShownDamageAnnotation || !_uiParticipantLevelAnnotationPool) {
        return;
    }
    const engine::Vector3 point = FightCanvasPoint(position);
    _uiParticipantLevelAnnotationPool->ShowAnnotation(
        _uiParticipantLevelAnnotationPool->BuildAnnotation(point, "Lv." + std::to_string(level)));
}

// Expects a world position, as the conversion happens inside.
void UIManager::SetAnnotationPosition(UIAnnotation& annotation, const engine::Vector3& position)
{
    annotation.SetPosition(FightCanvasPoint(position));
}

// Follows the player sideways only: a label at (10, 50, 0) given x 30 moves to (30, 50, 0).
void UIManager::SetPlayerAnnotationPosition(const engine::Vector3& playerScreenPosition)
{
    if (!_playerAnnotationImage) {
        return;
    }
    engine::Transform* label = _playerAnnotationImage->GetTransform();
    const engine::Vector3 current = label->Position();
    label->SetPosition({playerScreenPosition.x, current.y, current.z});
}

void UIManager::ShowPlayerAttackHitCount(std::int32_t count)
{
    if (_uiHitCountTextController) {
        _uiHitCountTextController->ShowPlayerAttackHitCount(count);
    }
}

// Takes world points and uses the main camera, so unlike FightCanvasPoint it does not depend on
// SetCamera. Both ends go through the same conversion to keep them in one space.
void UIManager::SetSlashPosition(const engine::Vector3& fromWp, const engine::Vector3& toWp)
{
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || !_canvasRect || !_uiSlashImage) {
        return;
    }
    _uiSlashImage->SetFromPosition(Utilities::CanvasUtilities::WorldToCanvas(*camera, *_canvasRect, fromWp));
    _uiSlashImage->SetToPosition(Utilities::CanvasUtilities::WorldToCanvas(*camera, *_canvasRect, toWp));
}

// Turns on the requested parts but does not hide the others, so a false flag leaves a part as it
// was.
void UIManager::ShowExplanation(bool showPrompt, bool showHand, bool showLine)
{
    // Only warns; with all three flags false the tests below do nothing.
    if (!showPrompt && !showHand && !showLine) {
        LoggerProxy::LogWarning("[UIManager.ShowExplanation] all false");
    }
    if (showPrompt && _dragToFightPromptController) {
        _dragToFightPromptController->Show();
        _dragToFightPromptController->BeginAnimation();
    }
    if (showHand && _explanationHandController) {
        // The glide's start time survives hiding, so BeginAnimation is needed to make the hand
        // start from its first anchor again.
        _explanationHandController->Show();
        _explanationHandController->BeginAnimation();
    }
    if (showLine && _explanationLine) {
        _explanationLine->SetActive(true);
    }
}

// Undoes ShowExplanation for all three parts, whichever were shown. The hand and the line also
// have hide methods of their own, so they can be dismissed separately.
void UIManager::HideExplanation()
{
    if (_dragToFightPromptController) {
        _dragToFightPromptController->Hide();
    }
    HideExplanationHand();
    HideExplanationLineRenderer();
}

void UIManager::HideExplanationHand()
{
    if (_explanationHandController) {
        _explanationHandController->Hide();
    }
}

void UIManager::HideExplanationLineRenderer()
{
    if (_explanationLine) {
        _explanationLine->SetActive(false);
    }
}

// Enables the canvas itself and leaves the active states of the objects under it unchanged, so
// hiding and showing it brings back the same windows.
void UIManager::ShowRootCanvas()
{
    if (_mainCanvas) {
        _mainCanvas->SetEnabled(true);
    }
}

void UIManager::HideRootCanvas()
{
    if (_mainCanvas) {
        _mainCanvas->SetEnabled(false);
    }
}

void UIManager::ShowLoadingWindow()
{
    if (_uiLoadingWindow) {
        _uiLoadingWindow->Show();
    }
}

void UIManager::CloseLoadingWindow()
{
    if (_uiLoadingWindow) {
        _uiLoadingWindow->Hide();
    }
}

// Goes from world to screen to canvas space. Both conversions must use the same camera, or the
// point would be shifted. Without the canvas rectangle the result is (0, 0).
engine::Vector2 UIManager::GetUIPositionInCanvas(const engine::RectTransform& uiTarget) const
{
    const engine::Camera* camera = _mainCanvas ? _mainCanvas->worldCamera.Get() : nullptr;
    const engine::Vector2 screenPoint = engine::RectTransformUtility::WorldToScreenPoint(camera, uiTarget.Position());
    engine::Vector2 localPoint{0.0f, 0.0f};
    if (_canvasRect) {
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_canvasRect, screenPoint, camera, localPoint);
    }
    return localPoint;
}

// Finds where the target lies in the space of the moving rectangle's parent. No interpolation
// happens here, despite the name; blending toward the point is left to the caller.
engine::Vector2 UIManager::GetLerpAnchoredPosition(const engine::RectTransform& movingRect,
                                                   const engine::RectTransform& targetRect) const
{
    // An overlay canvas is drawn without a camera, so null is passed for it even if worldCamera is
    // set.
    const engine::Camera* camera = _mainCanvas && _mainCanvas->renderMode != engine::RenderMode::ScreenSpaceOverlay
                                       ? _mainCanvas->worldCamera.Get()
                                       : nullptr;
    const engine::Vector2 screenPoint = engine::RectTransformUtility::WorldToScreenPoint(camera, targetRect.Position());
    // The cast gives null for a missing parent as well as for one that is not a RectTransform;
    // both lead to (0, 0).
    const auto* parent = dynamic_cast<const engine::RectTransform*>(movingRect.Parent());
    engine::Vector2 localPoint{0.0f, 0.0f};
    if (parent != nullptr) {
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screenPoint, camera, localPoint);
    }
    return localPoint;
}

// Treats the point as lying at z 0 and converts it with the main camera, not the one from
// SetCamera. Returns (0, 0) if that camera or the canvas rectangle is missing.
engine::Vector2 UIManager::WorldToCanvas(const engine::Vector2& wp) const
{
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || !_canvasRect) {
        return {0.0f, 0.0f};
    }
    return Utilities::CanvasUtilities::WorldToCanvas(*camera, *_canvasRect, {wp.x, wp.y, 0.0f});
}

// Lists the parts that belong to the scene. The windows spawned by InstantiateTemplates are
// absent, because Initialize fills those Refs.
void UIManager::Fields(engine::FieldVisitor& v)
{
    v.Field("_mainCanvas", _mainCanvas);
    v.Field("_playerAnnotationImage", _playerAnnotationImage);
    v.Field("_uiHitCountTextController", _uiHitCountTextController);
    v.Field("_uiParticipantLevelAnnotationPool", _uiParticipantLevelAnnotationPool);
    v.Field("_uiHitAnnotationPool", _uiHitAnnotationPool);
    v.Field("_uiSlashImage", _uiSlashImage);
    v.Field("_canvasRect", _canvasRect);
    v.Field("_spawnAnchor", _spawnAnchor);
    v.Field("_spawnAnchorFront", _spawnAnchorFront);
    v.Field("_uiUnlockWeaponWindow", _uiUnlockWeaponWindow);
    v.Field("_blockInputPanel", _blockInputPanel);
    v.Field("_uiLoadingWindow", _uiLoadingWindow);
    v.Field("_uiRewardMoneyWindow", _uiRewardMoneyWindow);
    v.Field("_coinAnimationController", _coinAnimationController);
    v.Field("_waitStartCompletedLevelDuration", _waitStartCompletedLevelDuration);
    v.Field("_keepCompletedLevelDuration", _keepCompletedLevelDuration);
    v.Field("_waitFailedLevelDuration", _waitFailedLevelDuration);
    v.Field("_keepFailedLevelDuration", _keepFailedLevelDuration);
    v.Field("_dragToFightPromptController", _dragToFightPromptController);
    v.Field("_explanationHandController", _explanationHandController);
    v.Field("_explanationLine", _explanationLine);
    v.Field("_isClickedRetryButton", _isClickedRetryButton);
    v.Field("_camera", _camera);
    // A different member from _uiUnlockCharacterSkinWindow, which is spawned; the two names are
    // easy to confuse.
    v.Field("_unlockCharacterSkinWindow", _unlockCharacterSkinWindow);
    v.Field("_uiUnlockCharacterSkinWindowForSelectWindowRewarded", _uiUnlockCharacterSkinWindowForSelectWindowRewarded);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIManager);
