/*
 * Cuts the camera's view into depth slices and fits a square orthographic light projection around
 * each. A slice's corners give a bounding sphere, whose centre is snapped to the shadow map's
 * texels. Two matrices come out: one from the world to the light's clip space, and one from the
 * world to the slice's own part of the shared map. Slices run from near to far, each starting
 * where the one before ended.
 */
#include "engine/render/ShadowCascades.h"

#include "engine/core/MathUtil.h"
#include "engine/render/CameraView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace engine {

namespace {

// Where each slice ends, as a share of the shadow distance.
std::span<const float> SplitsFor(int count)
{
    static constexpr std::array<float, 1> one{1.0f};
    static constexpr std::array<float, 2> two{1.0f / 3.0f, 1.0f};
    static constexpr std::array<float, 4> four{0.067f, 0.2f, 0.467f, 1.0f};
    // Fit passes a count from SupportedCount, so the default case means 4. The spans point at
    // static arrays and outlive the call. At a shadow distance of 150, four slices end at 10.05,
    // 30, 70.05 and 150.
    switch (count) {
    case 1: return one;
    case 2: return two;
    default: return four;
    }
}

// The eight corners of the view between two depths, in the world.
std::array<Vector3, 8> SliceCorners(const CameraView& view, float nearDepth, float farDepth)
{
    const Matrix4x4 cameraToWorld = view.CameraToWorldMatrix();
    const float tangent = std::tan(view.fieldOfView * kDeg2Rad * 0.5f);
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: 1 is right, 2 is up and 4 is far, so 5 is right, bottom
        // and far.
        const float depth = (i & 4) != 0 ? farDepth : nearDepth;
        // An orthographic view is equally high at both depths; a perspective one grows with depth.
        const float halfHeight = view.orthographic ? view.orthographicSize : depth * tangent;
        const float halfWidth = halfHeight * view.Aspect();
        const Vector3 camera((i & 1) != 0 ? halfWidth : -halfWidth, (i & 2) != 0 ? halfHeight : -halfHeight, depth);
        corners[static_cast<std::size_t>(i)] = cameraToWorld.MultiplyPoint3x4(camera);
    }
    return corners;
}

// The centre, moved across the light to the nearest whole texel of a map of that size.
Vector3 SnappedToTexels(const Vector3& centre, const Quaternion& lightRotation, float texel)
{
    Vector3 across = Quaternion::Inverse(lightRotation) * centre;
    // Rounds down in the light's own axes: with a texel of 0.5, 5.3 becomes 5.0 and -0.2 becomes
    // -0.5. As the camera moves, the map then shifts by whole texels and shadow edges do not
    // shimmer. Depth along the light does not shift texels, so z is left alone.
    across.x = std::floor(across.x / texel) * texel;
    across.y = std::floor(across.y / texel) * texel;
    return lightRotation * across;
}

// How far toward the light, from the centre, the casters reach.
float NearestCasterDepth(const Bounds& casters, const Matrix4x4& lightView)
{
    // In light space the cascade's centre is at 0 and casters toward the light have negative z.
    // Starting from 0 means casters wholly beyond the centre give 0, not a positive depth.
    float nearest = 0.0f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        const Vector3 corner = casters.center + Vector3::Scale(casters.extents, sign);
        nearest = std::min(nearest, lightView.MultiplyPoint3x4(corner).z);
    }
    return nearest;
}

// Clip space over the cascade to its square of the map, depth to 0..1 less the bias.
Matrix4x4 ClipToShadowMap(const Rect& pixels, float resolution, float depthBias)
{
    Matrix4x4 toMap = Matrix4x4::identity;
    // For the second tile of a 2048 map, x and width are 1024, so the scale is 0.25 and the offset
    // 0.75: clip -1 lands on 0.5 and clip 1 on 1.
    toMap(0, 0) = pixels.width * 0.5f / resolution;
    toMap(0, 3) = (pixels.x + pixels.width * 0.5f) / resolution;
    toMap(1, 1) = pixels.height * 0.5f / resolution;
    toMap(1, 3) = (pixels.y + pixels.height * 0.5f) / resolution;
    toMap(2, 2) = 0.5f;
    toMap(2, 3) = 0.5f - depthBias;
    return toMap;
}

ShadowCascade FitSlice(const std::array<Vector3, 8>& corners, const Quaternion& lightRotation, const Bounds& casters,
                       const Rect& pixels, const ShadowCascades::Settings& settings)
{
    Vector3 centre = Vector3::zero;
    for (const Vector3& corner : corners) {
        centre += corner / 8.0f;
    }
    // The sphere's size depends on the slice's shape, not on where the camera looks, so the texel
    // size stays steady as the view turns.
    float reach = 0.0f;
    for (const Vector3& corner : corners) {
        reach = std::max(reach, Vector3::Distance(centre, corner));
    }
    // Two texels wider, as snapping moves the centre by up to one texel each way.
    const float radius = reach / (1.0f - 4.0f / pixels.width);
    ShadowCascade cascade;
    cascade.pixels = pixels;
    cascade.radius = radius;
    // A texel is the square's side, 2 * radius, over the tile's pixels. With a reach of 10 and a
    // tile of 1024, the radius is about 10.039 and a texel about 0.0196, so the extra 0.039 is the
    // two texels of margin.
    cascade.centre = SnappedToTexels(centre, lightRotation, 2.0f * radius / pixels.width);
    const Matrix4x4 lightView = Matrix4x4::Rotate(Quaternion::Inverse(lightRotation)) * Matrix4x4::Translate(-cascade.centre);
    // The near plane moves back to the casters, so objects outside the slice can still cast into
    // it.
    const float nearDepth = std::min(-radius, NearestCasterDepth(casters, lightView));
    cascade.lightViewProjection = Matrix4x4::Ortho(-radius, radius, -radius, radius, nearDepth, radius) * lightView;
    // The bias is a world length, while map depth runs from 0 to 1 over the whole depth range. A
    // bias of 0.05 over 50 units becomes 0.001.
    const float depthBias = settings.bias / (radius - nearDepth);
    cascade.worldToShadow = ClipToShadowMap(pixels, static_cast<float>(settings.resolution), depthBias) *
                            cascade.lightViewProjection;
    return cascade;
}

} // namespace

std::vector<ShadowCascade> ShadowCascades::Fit(const CameraView& view, const Quaternion& lightRotation,
                                               const Bounds& casters, const Settings& settings)
{
    const float distance = std::min(settings.distance, view.farClipPlane);
    // Shadows that would end before the near plane give no cascades, so callers must expect an
    // empty result.
    if (distance <= view.nearClipPlane || settings.resolution <= 0) {
        return {};
    }
    const int count = SupportedCount(settings.count);
    const float resolution = static_cast<float>(settings.resolution);
    // One cascade fills the map; two or four take squares of half its side, and two use just the
    // row at y = 0.
    const float tile = count == 1 ? resolution : resolution * 0.5f;
    std::vector<ShadowCascade> cascades;
    float sliceStart = view.nearClipPlane;
    for (const float split : SplitsFor(count)) {
        // A near plane beyond a split would turn the slice backwards. With near 20 and distance
        // 150 the first split is 10.05, so that slice is 20 to 20 and the next runs on to 30.
        const float sliceEnd = std::max(split * distance, sliceStart);
        const int index = static_cast<int>(cascades.size());
        const Rect pixels(static_cast<float>(index % 2) * tile, static_cast<float>(index / 2) * tile, tile, tile);
        cascades.push_back(FitSlice(SliceCorners(view, sliceStart, sliceEnd), lightRotation, casters, pixels, settings));
        cascades.back().end = sliceEnd;
        sliceStart = sliceEnd;
    }
    return cascades;
}

int ShadowCascades::SupportedCount(int count)
{
    // Rounds down to a count SplitsFor has shares for: 3 gives 2, 7 gives 4, and 0 or less gives
    // 1.
    return count >= 4 ? 4 : (count >= 2 ? 2 : 1);
}

} // namespace engine
