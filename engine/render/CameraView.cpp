/*
 * Converts points between world, viewport and screen space using only the view's lens, pose and
 * pixel rectangle. World to screen passes through camera space, the projection and the viewport;
 * the way back undoes the projection by hand from the depth in z, then applies the pose. The
 * screen versions only add the pixel rectangle's offset and size to the viewport ones, and rays
 * start at a point unprojected onto the near plane.
 */
#include "engine/render/CameraView.h"

namespace engine {

float CameraView::Aspect() const
{
    return pixelRect.height > 0.0f ? pixelRect.width / pixelRect.height : 1.0f;
}

Matrix4x4 CameraView::ProjectionMatrix() const
{
    if (orthographic) {
        // With size 5 and a 720 by 1280 rectangle the aspect is 0.5625, so the view reaches 2.8125
        // units to each side and 5 up and down.
        const float halfWidth = orthographicSize * Aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane,
                                farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 CameraView::WorldToCameraMatrix() const
{
    // Undoes the pose in reverse order: the right-hand translation applies first, then the inverse
    // rotation.
    return Matrix4x4::Rotate(Quaternion::Inverse(rotation)) * Matrix4x4::Translate(-position);
}

Matrix4x4 CameraView::CameraToWorldMatrix() const
{
    return Matrix4x4::TRS(position, rotation, Vector3::one);
}

Vector3 CameraView::Forward() const
{
    return rotation * Vector3::forward;
}

Vector3 CameraView::WorldToViewportPoint(const Vector3& world) const
{
    const Vector3 camera = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4(camera.x, camera.y, camera.z, 1.0f);
    // Maps x and y from -1..1 to 0..1 after the divide by w; z stays the camera-space depth, which
    // ViewportToWorldPoint needs to go back.
    return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, camera.z};
}

Vector3 CameraView::WorldToScreenPoint(const Vector3& world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 CameraView::ViewportToWorldPoint(const Vector3& viewport) const
{
    const Matrix4x4 projection = ProjectionMatrix();
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    // Undoes the projection of x and y for a point at camera depth z.
    const float depthScale = orthographic ? 1.0f : viewport.z;
    // At 90 degrees and aspect 1, viewport x 0.75 becomes 0.5 in -1..1 terms, which at depth 10
    // lies 5 units to the right.
    const Vector3 camera((ndcX - projection(0, 3)) * depthScale / projection(0, 0),
                         (ndcY - projection(1, 3)) * depthScale / projection(1, 1), viewport.z);
    return CameraToWorldMatrix().MultiplyPoint3x4(camera);
}

Vector3 CameraView::ScreenToWorldPoint(const Vector3& screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 CameraView::ScreenToViewportPoint(const Vector3& screen) const
{
    // Needs a rectangle with some width and height, as it divides by both. Nothing is clamped: a
    // point left of the rectangle gets a negative x.
    return {(screen.x - pixelRect.x) / pixelRect.width, (screen.y - pixelRect.y) / pixelRect.height, screen.z};
}

Vector3 CameraView::ViewportToScreenPoint(const Vector3& viewport) const
{
    return {pixelRect.x + viewport.x * pixelRect.width, pixelRect.y + viewport.y * pixelRect.height, viewport.z};
}

Ray CameraView::ViewportPointToRay(const Vector3& viewport) const
{
    // In perspective the direction is this point's offset from the position, so the near plane
    // must not be at zero.
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    return Ray(origin, orthographic ? Forward() : origin - position);
}

Ray CameraView::ScreenPointToRay(const Vector3& screen) const
{
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

} // namespace engine
