#include "game/progression/UIManager.h"

#include <cmath>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routine/Wait.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/behaviours/ReportUnsetField.h"
#include "game/behaviours/UI/CanvasUtilities.h"
#include "game/progression/UIAnnotation.h"
#include "game/progression/UIBehaviourScriptableObject.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

using Utilities::LoggerProxy;

UIManager::UIManager() : _retryFlagWatcher(false, true) {}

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

bool UIManager::HasRequiredReferences() const
{
    constexpr const char* where = "UIManager.Initialize";
    using Utilities::ReportUnsetField;
    return !(ReportUnsetField(*this, _mainCanvas, where, "_mainCanvas") ||
             ReportUnsetField(*this, _playerAnnotationImage, where, "_playerAnnotationImage") ||
             ReportUnsetField(*this, _uiHitCountTextController, where, "_uiHitCountTextController") ||
             ReportUnsetField(*this, _uiParticipantLevelAnnotationPool, where, "_uiParticipantLevelAnnotationPool") ||
             ReportUnsetField(*this, _uiHitAnnotationPool, where, "_uiHitAnnotationPool") ||
             ReportUnsetField(*this, _uiSlashImage, where, "_uiSlashImage") ||
             ReportUnsetField(*this, _canvasRect, where, "_canvasRect") ||
             ReportUnsetField(*this, _spawnAnchor, where, "_spawnAnchor") ||
             ReportUnsetField(*this, _spawnAnchorFront, where, "_spawnAnchorFront") ||
             ReportUnsetField(*this, _blockInputPanel, where, "_blockInputPanel") ||
             ReportUnsetField(*this, _uiLoadingWindow, where, "_uiLoadingWindow") ||
             ReportUnsetField(*this, _coinAnimationController, where, "_coinAnimationController"));
}

void UIManager::Initialize(const UIManagerArgs& args)
{
    if (!HasRequiredReferences()) {
        return;
    }
    _battleUIBehaviour = args.BattleUIBehaviour;
    _uiBehaviourScriptableObject = args.UIBehaviourScriptableObject;

    _coinAnimationController->Initialize();
    _uiHitCountTextController->Initialize();
    _uiParticipantLevelAnnotationPool->Initialize();
    _uiHitAnnotationPool->Initialize();

    _playerAnnotationImage->GetGameObject()->SetActive(_battleUIBehaviour.IsShownYouLabel);
    _waitStartCompletedLevelDuration = args.ResultUIBehaviour.WaitStartCompletedLevelDuration;
    _keepCompletedLevelDuration = args.ResultUIBehaviour.KeepCompletedLevelDuration;
    _waitFailedLevelDuration = args.ResultUIBehaviour.WaitFailedLevelDuration;
    _keepFailedLevelDuration = args.ResultUIBehaviour.KeepFailedLevelDuration;
    InitializeExplanation();
}

void UIManager::InitializeExplanation()
{
    if (_dragToFightPromptController) {
        _dragToFightPromptController->Initialize();
    }
    if (_explanationHandController) {
        _explanationHandController->Initialize();
    }
}

void UIManager::SetCamera(engine::Camera* camera)
{
    _camera = camera;
    if (!_mainCanvas || camera == nullptr) {
        return;
    }
    _mainCanvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    _mainCanvas->worldCamera = camera;
    _mainCanvas->planeDistance = camera->nearClipPlane + 0.1f;
}

void UIManager::ManualUpdate(bool /*rewardedReady*/)
{
    if (_coinAnimationController) {
        _coinAnimationController->ManualUpdate();
    }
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
    if (_uiLoadingWindow) {
        _uiLoadingWindow->ManualUpdate();
    }
}

void UIManager::ResetLevel(std::int32_t /*levelIndexViewVersion*/, std::int32_t /*totalLevelIndex*/)
{
    _retryFlagWatcher.Init();
    if (_uiParticipantLevelAnnotationPool) {
        _uiParticipantLevelAnnotationPool->Reset();
    }
    if (_uiHitAnnotationPool) {
        _uiHitAnnotationPool->Reset();
    }
}

engine::Routine UIManager::CompletedLevel(std::function<void()> onBeginAnimation, bool /*showUi*/, float noUiWait,
                                          bool /*isPerfect*/)
{
    if (onBeginAnimation) {
        onBeginAnimation();
    }
    co_await engine::WaitForSeconds(noUiWait);
}

engine::Routine UIManager::FailedLevel(std::int32_t /*lvEndMessageVersion*/, bool /*showUi*/, float noUiWait)
{
    co_await engine::WaitForSeconds(noUiWait);
}

std::string UIManager::DamageText(double damageValue)
{
    const double shown = std::isfinite(damageValue) && damageValue <= MaxShownDamage ? damageValue : MaxShownDamage;
    return std::to_string(static_cast<long long>(std::nearbyint(shown)));
}

engine::Vector3 UIManager::FightCanvasPoint(const engine::Vector3& position) const
{
    if (!_camera || !_canvasRect) {
        return {0.0f, 0.0f, 0.0f};
    }
    return Utilities::CanvasUtilities::WorldToScreenSpaceCamera(*_camera, _camera.Get(), *_canvasRect, position);
}

void UIManager::ShowHitDamageAnnotation(const engine::Vector3& position, float damageValue)
{
    if (!_battleUIBehaviour.IsShownDamageAnnotation || !_uiHitAnnotationPool) {
        return;
    }
    const engine::Vector3 point = FightCanvasPoint(position);
    _uiHitAnnotationPool->ShowAnnotation(_uiHitAnnotationPool->BuildHitAnnotation(point, DamageText(damageValue)));
}

void UIManager::ShowParticipantLevelAnnotation(const engine::Vector3& position, std::int32_t level)
{
    if (!_battleUIBehaviour.IsShownDamageAnnotation || !_uiParticipantLevelAnnotationPool) {
        return;
    }
    const engine::Vector3 point = FightCanvasPoint(position);
    _uiParticipantLevelAnnotationPool->ShowAnnotation(
        _uiParticipantLevelAnnotationPool->BuildAnnotation(point, "Lv." + std::to_string(level)));
}

void UIManager::SetAnnotationPosition(UIAnnotation& annotation, const engine::Vector3& position)
{
    annotation.SetPosition(FightCanvasPoint(position));
}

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

void UIManager::SetSlashPosition(const engine::Vector3& fromWp, const engine::Vector3& toWp)
{
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || !_canvasRect || !_uiSlashImage) {
        return;
    }
    _uiSlashImage->SetFromPosition(Utilities::CanvasUtilities::WorldToCanvas(*camera, *_canvasRect, fromWp));
    _uiSlashImage->SetToPosition(Utilities::CanvasUtilities::WorldToCanvas(*camera, *_canvasRect, toWp));
}

void UIManager::ShowExplanation(bool showPrompt, bool showHand, bool showLine)
{
    if (!showPrompt && !showHand && !showLine) {
        LoggerProxy::LogWarning("[UIManager.ShowExplanation] all false");
    }
    if (showPrompt && _dragToFightPromptController) {
        _dragToFightPromptController->Show();
        _dragToFightPromptController->BeginAnimation();
    }
    if (showHand && _explanationHandController) {
        _explanationHandController->Show();
        _explanationHandController->BeginAnimation();
    }
    if (showLine && _explanationLine) {
        _explanationLine->SetActive(true);
    }
}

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

engine::Vector2 UIManager::GetLerpAnchoredPosition(const engine::RectTransform& movingRect,
                                                   const engine::RectTransform& targetRect) const
{
    const engine::Camera* camera = _mainCanvas && _mainCanvas->renderMode != engine::RenderMode::ScreenSpaceOverlay
                                       ? _mainCanvas->worldCamera.Get()
                                       : nullptr;
    const engine::Vector2 screenPoint = engine::RectTransformUtility::WorldToScreenPoint(camera, targetRect.Position());
    const auto* parent = dynamic_cast<const engine::RectTransform*>(movingRect.Parent());
    engine::Vector2 localPoint{0.0f, 0.0f};
    if (parent != nullptr) {
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screenPoint, camera, localPoint);
    }
    return localPoint;
}

engine::Vector2 UIManager::WorldToCanvas(const engine::Vector2& wp) const
{
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || !_canvasRect) {
        return {0.0f, 0.0f};
    }
    return Utilities::CanvasUtilities::WorldToCanvas(*camera, *_canvasRect, {wp.x, wp.y, 0.0f});
}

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
    v.Field("_blockInputPanel", _blockInputPanel);
    v.Field("_uiLoadingWindow", _uiLoadingWindow);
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
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIManager);
