/*
 * Fits root canvases to the screen or to their camera's view, and answers which canvas, sorting
 * and camera apply at a place in the tree. The answers come from walking up the parents at each
 * call; none is cached. ForceUpdateCanvases drives the sizing: it fits the roots first and
 * rebuilds layouts afterwards, since the layouts depend on the root sizes. Nested canvases are not
 * fitted and report the pixels of their root.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/CallbackScope.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledComponents.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/SortingLayer.h"

PENMARROW_REGISTER_COMPONENT(engine::Canvas);

namespace engine {

namespace {

// Moves the transform only when it is elsewhere, so a still canvas keeps its world matrices.
void Place(RectTransform& rect, const Vector3& position, const Quaternion& rotation, float scale)
{
    // FitToScreen has just set anchors, pivot and size, so the rect is brought up to date before
    // its position is compared.
    rect.ForceUpdateRectTransforms();
    if (!rect.Position().Equals(position) || !rect.Rotation().Equals(rotation)) {
        rect.SetPositionAndRotation(position, rotation);
    }
    const Vector3 localScale = Vector3::one * scale;
    if (!rect.LocalScale().Equals(localScale)) {
        rect.SetLocalScale(localScale);
    }
}

} // namespace

void Canvas::Fields(FieldVisitor& v)
{
    v.Field("renderMode", renderMode);
    v.Field("worldCamera", worldCamera);
    v.Field("planeDistance", planeDistance);
    v.Field("overrideSorting", overrideSorting);
    v.Field("sortingLayerName", sortingLayerName);
    v.Field("sortingOrder", sortingOrder);
    v.Field("scaleFactor", scaleFactor);
}

bool Canvas::IsRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas* Canvas::RootCanvas() const
{
    auto* canvas = const_cast<Canvas*>(this);
    while (Canvas* parent = canvas->ParentCanvas()) {
        canvas = parent;
    }
    return canvas;
}

int Canvas::SortingLayerValue() const
{
    // The climb ends at the first canvas that overrides sorting or is a root.
    Canvas* parent = ParentCanvas();
    return parent == nullptr || overrideSorting ? SortingLayer::GetLayerValueFromName(sortingLayerName)
                                                : parent->SortingLayerValue();
}

// Climbs as SortingLayerValue does: under a root of order 0, a plain canvas inside one that
// overrides with order 5 also gets 5.
int Canvas::EffectiveSortingOrder() const
{
    Canvas* parent = ParentCanvas();
    return parent == nullptr || overrideSorting ? sortingOrder : parent->EffectiveSortingOrder();
}

Camera* Canvas::EventCamera() const
{
    // Only the root's mode and camera count; those set on a nested canvas are ignored. A root in
    // overlay mode gives null even when its worldCamera is set.
    const Canvas* root = RootCanvas();
    return root->renderMode == RenderMode::ScreenSpaceCamera ? root->worldCamera.Get() : nullptr;
}

Rect Canvas::PixelRect() const
{
    const DeviceInfo& device = DeviceInfo::Current();
    const PixelSize screen{device.ScreenWidth(), device.ScreenHeight()};
    if (const Camera* camera = EventCamera()) {
        return camera->PixelRect(screen);
    }
    return {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

Canvas* Canvas::Of(const Transform& transform)
{
    // Disabled canvases are passed over, so a canvas below one belongs to the next enabled canvas
    // further up, or is itself a root when there is none.
    for (const Transform* each = &transform; each != nullptr; each = each->Parent()) {
        auto* canvas = each->GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsActiveAndEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

void Canvas::ForceUpdateCanvases()
{
    const CallbackScope scope;
    // A copy, so that canvases enabled or disabled by callbacks during the fitting cannot disturb
    // the loop.
    const std::vector<Canvas*> canvases = EnabledComponents<Canvas>::Items();
    std::vector<Canvas*> roots;
    for (Canvas* canvas : canvases) {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
            roots.push_back(canvas);
            canvas->FitToScreen();
        }
    }
    for (Canvas* root : roots) {
        // Checked again because rebuilding an earlier root may have switched this one off.
        if (RectTransform* rect = root->GetRectTransform(); rect != nullptr && root->IsActiveAndEnabled()) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    }
}

void Canvas::OnEnable()
{
    UIBehaviour::OnEnable();
    EnabledComponents<Canvas>::Add(this);
}

void Canvas::OnDisable()
{
    UIBehaviour::OnDisable();
    EnabledComponents<Canvas>::Remove(this);
}

Canvas* Canvas::ParentCanvas() const
{
    // Starts above this object. Starting at it would find this canvas itself, and the climb in
    // RootCanvas would never end.
    const Transform* parent = GetTransform()->Parent();
    return parent != nullptr ? Of(*parent) : nullptr;
}

void Canvas::FitToScreen()
{
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return;
    }
    const Rect pixels = PixelRect();
    const auto* scaler = GetComponent<CanvasScaler>();
    if (scaler != nullptr && scaler->IsActiveAndEnabled()) {
        // Overwritten at each fit, so a value set by hand lasts only while there is no enabled
        // scaler on the object.
        scaleFactor = scaler->ScaleFactorFor(pixels.Size());
    }
    const float scale = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // With both anchors at one point the size delta is the whole size. For example, 1080 by 1920
    // pixels at scale 2 give 540 by 960 units.
    rect->SetAnchorMin(Vector2::zero);
    rect->SetAnchorMax(Vector2::zero);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(pixels.Size() / scale);
    if (const Camera* camera = EventCamera()) {
        const Transform& eye = *camera->GetTransform();
        // The height of the view at planeDistance. With a field of view of 60 degrees and a
        // distance of 100 it is 2 * 100 * tan(30), about 115.5 units, so at 1920 pixels high a
        // pixel is about 0.06 units. An orthographic view is equally high at every distance.
        const float viewHeight = camera->orthographic
                                     ? 2.0f * camera->orthographicSize
                                     : 2.0f * planeDistance * std::tan(camera->fieldOfView * 0.5f * kDeg2Rad);
        const float unitsPerPixel = viewHeight / std::max(pixels.height, 1.0f);
        // The size was divided by scale, so scale is multiplied back in here and the canvas fills
        // the view exactly.
        Place(*rect, eye.Position() + eye.Forward() * planeDistance, eye.Rotation(), unitsPerPixel * scale);
    } else {
        // The pivot is in the middle, so the position is the centre of the screen: (540, 960) for
        // 1080 by 1920 pixels.
        Place(*rect, Vector3(pixels.Center()), Quaternion::identity, scale);
    }
}

} // namespace engine
