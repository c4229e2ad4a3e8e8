#include "game/progression/UIManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransformUtility.h"

namespace Game {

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

void UIManager::Fields(engine::FieldVisitor& v) { v.Field("_mainCanvas", _mainCanvas); }

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIManager);
