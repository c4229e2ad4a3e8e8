/*
 * Turns screen points into points on a UI rectangle in steps that build on each other: a ray from
 * the screen point is met with the rectangle's plane, the hit is taken into local space, and the
 * local point is checked against the rectangle. A miss at the plane makes each later step return
 * false.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Plane.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// How far in front of the screen an overlay's rays start, so graphics moved toward the
// viewer are still met.
constexpr float kOverlayRayStart = 100.0f;

} // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const Vector2& screenPoint)
{
    if (camera != nullptr) {
        return camera->ScreenPointToRay(Vector3(screenPoint));
    }
    return {Vector3(screenPoint.x, screenPoint.y, -kOverlayRayStart), Vector3::forward};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint)
{
    // Comes before the rotation and position are read, so that the plane is built from the updated
    // transform.
    rect.ForceUpdateRectTransforms();
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    // The normal is the rectangle's own back direction, so a tilted rectangle is met on its tilted
    // surface.
    const Plane plane(rect.Rotation() * Vector3::back, rect.Position());
    float distance = 0.0f;
    if (!plane.Raycast(ray, distance)) {
        return false;
    }
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint)
{
    Vector3 worldPoint;
    // On a miss localPoint keeps the caller's value, which ScrollRect::OnBeginDrag relies on for
    // its zero default.
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, worldPoint)) {
        return false;
    }
    localPoint = rect.InverseTransformPoint(worldPoint);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera)
{
    Vector2 localPoint;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, localPoint) &&
           rect.GetRect().Contains(localPoint);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint)
{
    return camera != nullptr ? Vector2(camera->WorldToScreenPoint(worldPoint)) : Vector2(worldPoint);
}

} // namespace engine
