/*
 * Projects world points onto a canvas by two stateless routes. One goes through the viewport and
 * needs just the canvas size. The other goes through screen pixels and the engine's rectangle
 * test, so it also serves a canvas that is seen by a second camera.
 */
#include "game/behaviours/UI/CanvasUtilities.h"

#include "engine/ui/RectTransformUtility.h"

namespace Utilities {

engine::Vector2 CanvasUtilities::WorldToCanvas(const engine::Camera& camera, const engine::RectTransform& canvasRect,
                                               const engine::Vector3& wp)
{
    const engine::Vector3 v = camera.WorldToViewportPoint(wp);
    const engine::Vector2 size = canvasRect.SizeDelta();
    // Viewport coordinates run from 0 to 1 from a corner, so half the size comes off to put zero
    // at the centre: 0.75 on an 800 wide canvas gives 600 - 400 = 200.
    return {v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
}

engine::Vector3 CanvasUtilities::WorldToScreenSpaceCamera(const engine::Camera& worldCamera,
                                                          const engine::Camera* canvasCamera,
                                                          const engine::RectTransform& canvasRectTransform,
                                                          const engine::Vector3& worldPosition)
{
    const engine::Vector3 screen = worldCamera.WorldToScreenPoint(worldPosition);
    engine::Vector2 local;
    // A point off the rectangle's plane leaves the local point at zero.
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRectTransform, {screen.x, screen.y},
                                                                     canvasCamera, local);
    return {local.x, local.y, 0.0f};
}

} // namespace Utilities
