#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/platform/PixelSize.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/CameraView.h"
#include "engine/render/DepthTextureMode.h"

#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

// Draws the renderers on the layers of its culling mask, as seen from its object's
// position and rotation, into its part of the screen, or of its target texture. Cameras with
// a target texture draw first, then those of the screen, each group in order of depth, lowest
// first. The conversions without a screen size use the target texture's size, or the
// device's screen.
class Camera : public Behaviour {
public:
    bool orthographic = false;
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Half the view's height in world units.
    float orthographicSize = 5.0f;
    // The viewport as fractions of the screen from its bottom-left; clamped to the screen.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
    // Bit n set: it draws renderers on layer n.
    int cullingMask = -1;
    float depth = 0.0f;
    // Where it draws instead of the screen, when set.
    std::shared_ptr<RenderTexture> targetTexture;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    // Raised with each camera once it has rendered, after the post-render listeners on its object.
    static Event<Camera*>& onPostRender();

    // The first active and enabled camera tagged "MainCamera", or null. The choice is
    // cached until a camera is enabled or disabled or the chosen one loses its tag.
    static Camera* main();
    // The active and enabled cameras, in the order they became so.
    static const std::vector<Camera*>& allCameras();

    // Where it draws on a screen of that size, in pixels from the bottom-left.
    Rect PixelRect(PixelSize screen) const;
    CameraView View(PixelSize screen) const;
    // The same on the device's screen.
    CameraView View() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const { return View().WorldToScreenPoint(world); }
    Vector3 WorldToViewportPoint(const Vector3& world) const { return View().WorldToViewportPoint(world); }
    Vector3 ScreenToWorldPoint(const Vector3& screen) const { return View().ScreenToWorldPoint(screen); }
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const { return View().ViewportToWorldPoint(viewport); }
    Ray ScreenPointToRay(const Vector3& screen) const { return View().ScreenPointToRay(screen); }
    Ray ViewportPointToRay(const Vector3& viewport) const { return View().ViewportPointToRay(viewport); }

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
