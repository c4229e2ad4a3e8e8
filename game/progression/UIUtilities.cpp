/*
 * Finds the canvas that goes with a game object, turns it into a camera-rendered overlay, and
 * rebuilds layouts on the spot. The object-based methods look the canvas up with GetCanvas and
 * hand it to the canvas-based ones, returning false when there is none. A null object or canvas
 * makes a call do nothing.
 */
#include "game/progression/UIUtilities.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Game {

namespace {

void RebuildOwnRect(const engine::LayoutGroup& group)
{
    if (engine::RectTransform* rect = group.GetRectTransform()) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

} // namespace

engine::Canvas* UIUtilities::GetCanvas(const engine::GameObject* gameObject)
{
    if (gameObject == nullptr) {
        return nullptr;
    }
    // The upward search comes first, so an object that sits under one canvas and holds another
    // gets the upper one.
    if (auto* canvas = gameObject->GetComponentInParent<engine::Canvas>(true)) {
        return canvas;
    }
    return gameObject->GetComponentInChildren<engine::Canvas>(true);
}

void UIUtilities::SetWorldCamera(engine::Canvas* canvas, engine::Camera* camera)
{
    if (canvas == nullptr || camera == nullptr) {
        return;
    }
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
}

void UIUtilities::SetUIOverlayLayer(engine::Canvas* canvas, std::int32_t order)
{
    if (canvas == nullptr) {
        return;
    }
    // Without this a nested canvas would sort with its parent, and the layer and order set below
    // would not count.
    canvas->overrideSorting = true;
    canvas->sortingLayerName = "UIOverlay";
    canvas->sortingOrder = order;
}

bool UIUtilities::SetUIOverlayLayer(const engine::GameObject* gameObject, std::int32_t order)
{
    engine::Canvas* canvas = GetCanvas(gameObject);
    if (canvas == nullptr) {
        return false;
    }
    SetUIOverlayLayer(canvas, order);
    return true;
}

bool UIUtilities::SetupCanvasForUIOverlay(const engine::GameObject* gameObject, engine::Camera* camera,
                                          std::int32_t order)
{
    engine::Canvas* canvas = GetCanvas(gameObject);
    if (canvas == nullptr) {
        return false;
    }
    SetupCanvas(canvas, camera, order);
    return true;
}

void UIUtilities::SetupCanvas(engine::Canvas* canvas, engine::Camera* camera, std::int32_t order)
{
    // A null camera skips only this step: the sorting below is still applied, and
    // SetupCanvasForUIOverlay still returns true.
    SetWorldCamera(canvas, camera);
    SetUIOverlayLayer(canvas, order);
}

void UIUtilities::RefreshLayoutGroupsImmediateAndRecursive(const engine::GameObject* root)
{
    if (root == nullptr) {
        return;
    }
    for (const engine::LayoutGroup* group : root->GetComponentsInChildren<engine::LayoutGroup>(true)) {
        RebuildOwnRect(*group);
    }
    // The root's group goes last, so its layout is worked out from children that are already
    // rebuilt.
    if (const auto* own = root->GetComponent<engine::LayoutGroup>()) {
        RebuildOwnRect(*own);
    }
}

} // namespace Game
