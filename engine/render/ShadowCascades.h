#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {

struct CameraView;

// One slice of a camera's view as the main light's shadow map covers it.
struct ShadowCascade {
    // How far along the view the slice ends; a point takes its shadow from the first cascade
    // that ends beyond its own depth in the view.
    float end = 0.0f;
    // The sphere around the slice, which the cascade's square of the map covers.
    Vector3 centre;
    float radius = 0.0f;
    // World space to the light's clip space over the cascade, for drawing the casters.
    Matrix4x4 lightViewProjection;
    // Its square of the shadow map, in pixels from the bottom-left.
    Rect pixels;
    // World space to the shadow map: x and y its texture coordinates, z the depth to compare
    // with what the map holds there, the bias already taken off.
    Matrix4x4 worldToShadow;
};

// Fits the main light's shadow map to a view: the view from its near plane out to the shadow
// distance (or its far plane, when that is nearer) is cut into slices, nearer ones shorter,
// each seen along the light in its own square of the map (all of it for one slice, a quarter
// each for more). Slices are placed on whole texels of the map, so shadows stay still while
// the camera moves. CPU math alone.
class ShadowCascades {
public:
    struct Settings {
        float distance = 50.0f;
        // 1, 2 or 4 are drawn; other counts are taken as the nearest of those below them.
        int count = 1;
        // Pixels a side of the whole map.
        int resolution = 2048;
        // World units toward the light a receiver is compared at.
        float bias = 0.05f;
    };

    // casters is the world box around every caster, so that casters between the light and
    // a slice still reach into its map. None when the view shows nothing within the distance.
    static std::vector<ShadowCascade> Fit(const CameraView& view, const Quaternion& lightRotation, const Bounds& casters,
                                          const Settings& settings);
    static int SupportedCount(int count);
};

} // namespace engine
