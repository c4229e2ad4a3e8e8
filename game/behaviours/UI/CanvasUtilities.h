#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"

namespace Utilities {

class CanvasUtilities {
public:
    // The canvas-local position of a world point, relative to the canvas centre.
    static engine::Vector2 WorldToCanvas(const engine::Camera& camera, const engine::RectTransform& canvasRect,
                                         const engine::Vector3& wp);
    // The world point seen by worldCamera, as a local point of the rectangle seen by canvasCamera
    // (null for an overlay canvas); z is 0.
    static engine::Vector3 WorldToScreenSpaceCamera(const engine::Camera& worldCamera,
                                                    const engine::Camera* canvasCamera,
                                                    const engine::RectTransform& canvasRectTransform,
                                                    const engine::Vector3& worldPosition);
};

} // namespace Utilities
