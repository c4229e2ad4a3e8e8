#pragma once

#include "engine/core/Ray.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Screen points and UI rectangles. The camera is the canvas's event camera: null for an
// overlay canvas, whose world space is the screen's pixels.
class RectTransformUtility {
public:
    // From the camera through the point, or, without one, along +z from in front of the screen.
    static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);
    // Where that ray meets the rectangle's plane; false when it does not, ahead of it.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
};

} // namespace engine
