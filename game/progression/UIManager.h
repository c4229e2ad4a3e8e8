#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/behaviours/PlayableUtilities/UIPingPongScaleAnimationController.h"
#include "game/progression/BattleUIBehaviour.h"
#include "game/progression/ResultUIBehaviour.h"
#include "game/progression/UIAnnotationPool.h"
#include "game/progression/UIExplanationHandController.h"
#include "game/progression/UIGetCoinAnimationController.h"
#include "game/progression/UIHitAnnotationPool.h"
#include "game/progression/UIHitCountTextController.h"
#include "game/progression/UILoadingWindow.h"
#include "game/progression/UIMoneyDisplay.h"
#include "game/progression/UIManagerArgs.h"
#include "game/progression/UISlashImage.h"
#include "game/progression/UIUnlockResourceWindow.h"
#include "game/utilities/FlagWatcher/FlagWatcher.h"

namespace engine {
class RenderTexture;
class Sprite;
class Template;
}

namespace Game {

class UIAnnotation;
class UIBehaviourScriptableObject;
class UICharacterSkinSelectWindow;
class UIReinforcementSelectWindow;
class UIToolContainer;
class UIUnlockCharacterSkinWindow;
class UIUnlockIncreaseMoneyWindow;
class UIUnlockMoneyByRewardWindow;
class UIUnlockWeaponWindow;
class UIWeaponSelectWindow;

// The root of the game's UI: it makes the tool bar and the template windows at start-up,
// steps every UI part once a frame for Main, runs the result presentation, forwards money to
// the money display and places the fight labels. It keeps no game state of its own.
class UIManager : public engine::Behaviour {
public:
    using BattleUIBehaviour = Game::BattleUIBehaviour;
    using ResultUIBehaviour = Game::ResultUIBehaviour;

    // The largest damage a number shows.
    static constexpr double MaxShownDamage = 999999.0;

    UIManager();

    // Stops at the first required reference left unset, after naming it.
    void Initialize(const UIManagerArgs& args);
    void SetCamera(engine::Camera* camera);
    void ManualUpdate(bool rewardedReady);
    void ResetLevel(std::int32_t levelIndexViewVersion, std::int32_t totalLevelIndex);

    // The sound toggle shows "on" while sound plays.
    void SetSeMuted(bool seMuted);
    void SetVibrationEnabled(bool vibrationEnabled);
    bool IsClickedSeMutedToggleButton() const;
    bool IsClickedVibrationEnabledToggleButton() const;

    bool IsClickedOpenWeaponSelectWindowButton() const;
    bool IsClickedOpenCharacterSkinSelectWindowButton() const;
    bool IsClickedOpenReinforcementWindowButton() const;
    void ResetToolContainerButtonStates();
    void ShowWeaponResourceNotificationBadge();
    void HideWeaponResourceNotificationBadge();
    void ShowCharacterSkinResourceNotificationBadge();
    void HideCharacterSkinResourceNotificationBadge();
    void SetWeaponResourceNotificationBadgeFlag(bool flag);
    void SetCharacterSkinResourceNotificationBadgeFlag(bool flag);
    Game::UIToolContainer* UIToolContainer() const { return _uiToolContainer.Get(); }
    bool IsClickedRetryButton() const { return _retryFlagWatcher.IsFlagged(); }

    // Routines the caller runs.
    engine::Routine CompletedLevel(std::function<void()> onBeginAnimation, bool showUi, float noUiWait,
                                   bool isPerfect);
    engine::Routine FailedLevel(std::int32_t lvEndMessageVersion, bool showUi, float noUiWait);
    float WaitStartCompletedLevelDuration() const { return _waitStartCompletedLevelDuration; }
    float KeepCompletedLevelDuration() const { return _keepCompletedLevelDuration; }
    float WaitFailedLevelDuration() const { return _waitFailedLevelDuration; }
    float KeepFailedLevelDuration() const { return _keepFailedLevelDuration; }

    // No colour leaves the backdrop white.
    void ShowUnlockWeaponWindow(engine::RenderTexture* bgTexture, std::shared_ptr<engine::Sprite> thumbnail,
                                const std::string& label, bool immediateShow,
                                std::optional<engine::Color> bgColor = std::nullopt);
    void ShowUnlockCharacterSkinWindow(engine::RenderTexture* bgTexture,
                                       std::shared_ptr<engine::Sprite> unlockedSkinThumbnail);
    void ShowUnlockRewardMoneyWindow(engine::RenderTexture* bgTexture, std::int32_t moneyAmount);
    void ShowUnlockIncreaseMoneyWindow(engine::RenderTexture* bgTexture, std::int32_t moneyAmount);
    void CloseUnlockWeaponWindow();
    void CloseUnlockCharacterSkinWindow();
    void CloseUnlockRewardMoneyWindow();
    void CloseUnlockIncreaseMoneyWindow();
    void CloseUnlockCharacterSkinWindowForSelectWindowRewarded();
    void CloseReinforcementWindow();

    UIUnlockWeaponWindow* UnlockWeaponWindow() const { return _uiUnlockWeaponWindow.Get(); }
    UIUnlockCharacterSkinWindow* UnlockCharacterSkinWindow() const { return _uiUnlockCharacterSkinWindow.Get(); }
    UIUnlockMoneyByRewardWindow* RewardMoneyWindow() const { return _uiRewardMoneyWindow.Get(); }
    UIUnlockIncreaseMoneyWindow* UnlockIncreaseMoneyWindow() const { return _uiUnlockIncreaseMoneyWindow.Get(); }
    UIReinforcementSelectWindow* ReinforcementSelectWindow() const { return _uiReinforcementSelectWindow.Get(); }
    UIWeaponSelectWindow* WeaponSelectWindow() const { return _uiWeaponSelectWindow.Get(); }
    UICharacterSkinSelectWindow* CharacterSkinSelectWindow() const { return _uiCharacterSkinSelectWindow.Get(); }
    engine::GameObject* BlockInputPanel() const { return _blockInputPanel.Get(); }
    UIGetCoinAnimationController* CoinAnimationController() const { return _coinAnimationController.Get(); }
    engine::Canvas* Canvas() const { return _mainCanvas.Get(); }
    engine::GraphicRaycaster* GraphicRaycaster() const { return _graphicRaycaster.Get(); }

    // The money operations skip a tool bar without money display.
    // Shows the amount on the tool bar's money display at once, without counting up.
    void SetMoneyDisplay(std::int64_t currentMoney);
    void AddMoneyDisplay(std::int64_t addMoney, bool useAnimation, bool showAnnotation);
    void ShowAddMoneyAnnotation(std::int64_t addMoney);
    // Coins fly from the point to the money display; ends endedDelay seconds after the last lands.
    engine::Routine BeginCoinAnimation(std::int32_t amount, float endedDelay, engine::Vector2 initialPosition);
    engine::RectTransform* GetCoinUITarget() const;
    // The display counts up by the burst's whole amount when its first coin lands.
    void OnCoinReached(std::int64_t totalDeltaValue, std::int64_t deltaValue, bool isFirstCoin);

    // A damage number at the world position.
    void ShowHitDamageAnnotation(const engine::Vector3& position, float damageValue);
    void ShowParticipantLevelAnnotation(const engine::Vector3& position, std::int32_t level);
    // Moves a fighter's level label to the canvas point of the world position.
    void SetAnnotationPosition(UIAnnotation& annotation, const engine::Vector3& position);
    // The pool each enemy picks its level label from; none until the UI is set up.
    UIAnnotationPool* UIParticipantLevelAnnotationPool() { return _uiParticipantLevelAnnotationPool.Get(); }
    // The player label takes the screen point's x as its world x.
    void SetPlayerAnnotationPosition(const engine::Vector3& playerScreenPosition);
    void ShowPlayerAttackHitCount(std::int32_t count);
    void SetSlashPosition(const engine::Vector3& fromWp, const engine::Vector3& toWp);

    // The tutorial prompt before a fight; each part is optional.
    void ShowExplanation(bool showPrompt, bool showHand, bool showLine);
    void HideExplanation();
    void HideExplanationHand();
    void HideExplanationLineRenderer();

    void ShowRootCanvas();
    void HideRootCanvas();
    void ShowLoadingWindow();
    void CloseLoadingWindow();
    void ShowSettingsModal() {}
    void HideSettingsModal() {}
    // The target's place in the canvas rectangle, through the main canvas's camera.
    engine::Vector2 GetUIPositionInCanvas(const engine::RectTransform& uiTarget) const;
    // Where the target sits in the local space of the moving rectangle's parent, through the
    // main canvas's camera (none for an overlay canvas); zero when that parent is no rectangle.
    engine::Vector2 GetLerpAnchoredPosition(const engine::RectTransform& movingRect,
                                            const engine::RectTransform& targetRect) const;
    // The world point (wp, 0) through the scene's main camera, relative to the canvas centre.
    engine::Vector2 WorldToCanvas(const engine::Vector2& wp) const;

    // The damage number's text: not finite or above the limit shows the limit, then rounded
    // half to even.
    static std::string DamageText(double damageValue);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    bool HasRequiredReferences() const;
    bool HasRequiredTemplates(const UIManagerArgs& args) const;
    // A copy of the template under the anchor, and its root's component of type T.
    template <class T>
    T* Spawn(const engine::Template& prefab, engine::RectTransform& anchor) const;
    void InstantiateTemplates(const UIManagerArgs& args);
    void InitializeToggles(const UIManagerArgs& args);
    UIMoneyDisplay* MoneyDisplay() const;
    std::array<UIUnlockResourceWindow*, 4> UnlockWindows() const;
    static UIUnlockResourceWindow::UIUnlockResourceWindowShowArgs BackgroundArgs(engine::RenderTexture* bgTexture);
    // The canvas point of a world position through the fight camera.
    engine::Vector3 FightCanvasPoint(const engine::Vector3& position) const;
    void InitializeExplanation();

    engine::Ref<engine::Canvas> _mainCanvas;
    engine::Ref<engine::ui::Image> _playerAnnotationImage;
    engine::Ref<UIHitCountTextController> _uiHitCountTextController;
    engine::Ref<UIAnnotationPool> _uiParticipantLevelAnnotationPool;
    engine::Ref<UIHitAnnotationPool> _uiHitAnnotationPool;
    engine::Ref<UISlashImage> _uiSlashImage;
    engine::Ref<engine::RectTransform> _canvasRect;
    engine::Ref<engine::RectTransform> _spawnAnchor;
    engine::Ref<engine::RectTransform> _spawnAnchorFront;
    engine::Ref<UIUnlockWeaponWindow> _uiUnlockWeaponWindow;
    engine::Ref<engine::GameObject> _blockInputPanel;
    engine::Ref<UILoadingWindow> _uiLoadingWindow;
    engine::Ref<UIUnlockMoneyByRewardWindow> _uiRewardMoneyWindow;
    engine::Ref<UIGetCoinAnimationController> _coinAnimationController;
    engine::Ref<UIUnlockIncreaseMoneyWindow> _uiUnlockIncreaseMoneyWindow;
    engine::Ref<UIReinforcementSelectWindow> _uiReinforcementSelectWindow;
    float _waitStartCompletedLevelDuration = 0.5f;
    float _keepCompletedLevelDuration = 2.5f;
    float _waitFailedLevelDuration = 0.5f;
    float _keepFailedLevelDuration = 2.0f;
    engine::Ref<PlayableUtilities::UIPingPongScaleAnimationController> _dragToFightPromptController;
    engine::Ref<UIExplanationHandController> _explanationHandController;
    engine::Ref<engine::GameObject> _explanationLine;
    bool _isClickedRetryButton = false;
    Utilities::FlagWatcher _retryFlagWatcher;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::GraphicRaycaster> _graphicRaycaster;
    engine::Ref<UIUnlockCharacterSkinWindow> _unlockCharacterSkinWindow;
    engine::Ref<UICharacterSkinSelectWindow> _uiCharacterSkinSelectWindow;
    engine::Ref<UIUnlockCharacterSkinWindow> _uiUnlockCharacterSkinWindow;
    engine::Ref<UIUnlockCharacterSkinWindow> _uiUnlockCharacterSkinWindowForSelectWindowRewarded;
    engine::Ref<UIWeaponSelectWindow> _uiWeaponSelectWindow;
    engine::Ref<Game::UIToolContainer> _uiToolContainer;
    BattleUIBehaviour _battleUIBehaviour;
    std::shared_ptr<UIBehaviourScriptableObject> _uiBehaviourScriptableObject;
};

} // namespace Game
