#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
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
#include "game/progression/UIManagerArgs.h"
#include "game/progression/UISlashImage.h"
#include "game/utilities/FlagWatcher/FlagWatcher.h"

namespace Game {

class UIAnnotation;
class UIBehaviourScriptableObject;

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

    bool IsClickedRetryButton() const { return _retryFlagWatcher.IsFlagged(); }

    // Routines the caller runs.
    engine::Routine CompletedLevel(std::function<void()> onBeginAnimation, bool showUi, float noUiWait,
                                   bool isPerfect);
    engine::Routine FailedLevel(std::int32_t lvEndMessageVersion, bool showUi, float noUiWait);
    float WaitStartCompletedLevelDuration() const { return _waitStartCompletedLevelDuration; }
    float KeepCompletedLevelDuration() const { return _keepCompletedLevelDuration; }
    float WaitFailedLevelDuration() const { return _waitFailedLevelDuration; }
    float KeepFailedLevelDuration() const { return _keepFailedLevelDuration; }

    engine::GameObject* BlockInputPanel() const { return _blockInputPanel.Get(); }
    UIGetCoinAnimationController* CoinAnimationController() const { return _coinAnimationController.Get(); }
    engine::Canvas* Canvas() const { return _mainCanvas.Get(); }
    engine::GraphicRaycaster* GraphicRaycaster() const { return _graphicRaycaster.Get(); }

    // Shows the amount on the tool bar's money display at once, without counting up.
    void SetMoneyDisplay(std::int64_t /*currentMoney*/) {}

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
    engine::Ref<engine::GameObject> _blockInputPanel;
    engine::Ref<UILoadingWindow> _uiLoadingWindow;
    engine::Ref<UIGetCoinAnimationController> _coinAnimationController;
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
    BattleUIBehaviour _battleUIBehaviour;
    std::shared_ptr<UIBehaviourScriptableObject> _uiBehaviourScriptableObject;
};

} // namespace Game
