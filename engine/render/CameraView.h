#pragma once

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

namespace engine {

// What one camera sees: its lens, its camera-to-world pose (scale plays no part) and the
// pixels it draws into. Every conversion here is CPU math on these values alone.
//
// Camera space looks along +z, x right, y up. Screen points are pixels from the bottom-left
// of the screen; viewport points run 0..1 across the camera's own pixel rectangle. In both,
// z is the distance in front of the camera along its view direction, in world units.
struct CameraView {
    bool orthographic = false;
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Half the height of the view, in world units.
    float orthographicSize = 5.0f;
    Vector3 position;
    Quaternion rotation;
    Rect pixelRect{0.0f, 0.0f, 1.0f, 1.0f};

    // Width over height of the pixel rectangle (1 when it has no height).
    float Aspect() const;
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    Vector3 Forward() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    // From the near plane through the point (its z is ignored): away from the camera's
    // position in perspective, along the view direction in orthographic.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
};

} // namespace engine
