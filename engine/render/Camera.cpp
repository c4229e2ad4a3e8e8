/*
 * Finds the main camera and turns a camera's settings into a CameraView, the plain value that does
 * the conversion math. Enabling and disabling keep the shared EnabledComponents<Camera> list
 * current; allCameras() exposes it, and main() searches it and uses its version to tell when the
 * cached choice may be stale. View() gathers lens, pose and pixel rectangle anew on each call, so
 * a view kept by a caller does not follow later changes to the camera.
 */
#include "engine/render/Camera.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/EnabledComponents.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

constexpr const char* kMainCameraTag = "MainCamera";

struct MainCameraCache {
    Camera* camera = nullptr;
    std::uint64_t camerasVersion = 0;
};

// The device's screen, at least a pixel each way so no conversion divides by zero.
PixelSize DeviceScreen()
{
    const DeviceInfo& device = DeviceInfo::Current();
    return {std::max(device.ScreenWidth(), 1), std::max(device.ScreenHeight(), 1)};
}

} // namespace

Camera* Camera::main()
{
    static MainCameraCache cache;
    const std::uint64_t version = EnabledComponents<Camera>::Version();
    // A cached camera is still enabled while the version holds: leaving the list bumps it.
    const bool fresh =
        cache.camerasVersion == version && cache.camera != nullptr && cache.camera->CompareTag(kMainCameraTag);
    // A null choice does not count as fresh, so while no camera has the tag each call searches
    // again. A camera tagged later does not displace a cached one that keeps its tag, even if it
    // stands earlier in the list.
    if (!fresh) {
        const auto& cameras = allCameras();
        const auto found = std::find_if(cameras.begin(), cameras.end(),
                                        [](const Camera* camera) { return camera->CompareTag(kMainCameraTag); });
        cache = {found != cameras.end() ? *found : nullptr, version};
    }
    return cache.camera;
}

Event<Camera*>& Camera::onPostRender()
{
    // Allocated once and never deleted, so it stays valid while other statics are destroyed at
    // exit.
    static auto* event = new Event<Camera*>();
    return *event;
}

const std::vector<Camera*>& Camera::allCameras()
{
    return EnabledComponents<Camera>::Items();
}

// Clamps the edges rather than the size, so a rect partly off the screen loses only the part
// outside: x -0.25 with width 0.5 gives edges 0 and 0.25, which is pixels 0 to 180 on a screen 720
// wide.
Rect Camera::PixelRect(PixelSize screen) const
{
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    const float left = Clamp01(rect.x);
    const float bottom = Clamp01(rect.y);
    const float right = Clamp01(rect.x + rect.width);
    const float top = Clamp01(rect.y + rect.height);
    // With a negative width or height the far edge is raised to the near one, giving an empty
    // rectangle instead of an inverted one.
    return Rect::MinMaxRect(left * width, bottom * height, std::max(left, right) * width,
                            std::max(bottom, top) * height);
}

CameraView Camera::View(PixelSize screen) const
{
    CameraView view;
    view.orthographic = orthographic;
    view.fieldOfView = fieldOfView;
    view.nearClipPlane = nearClipPlane;
    view.farClipPlane = farClipPlane;
    view.orthographicSize = orthographicSize;
    view.position = GetTransform()->Position();
    view.rotation = GetTransform()->Rotation();
    view.pixelRect = PixelRect(screen);
    return view;
}

CameraView Camera::View() const
{
    return View(targetTexture != nullptr ? PixelSize{targetTexture->Width(), targetTexture->Height()} : DeviceScreen());
}

void Camera::OnEnable()
{
    EnabledComponents<Camera>::Add(this);
}

void Camera::OnDisable()
{
    EnabledComponents<Camera>::Remove(this);
}

void Camera::Fields(FieldVisitor& v)
{
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("orthographic", orthographic);
    v.Field("orthographicSize", orthographicSize);
    v.Field("rect", rect);
    v.Field("clearFlags", clearFlags);
    v.Field("backgroundColor", backgroundColor);
    v.Field("cullingMask", cullingMask);
    v.Field("depth", depth);
}

} // namespace engine

PENMARROW_REGISTER_COMPONENT(engine::Camera);
