#pragma once

#include "engine/core/DataAsset.h"

#include <string>

namespace engine {

// Rendering settings a quality level holds; the one of the active level is what frames are
// drawn with. Render scale, anti-aliasing and the opaque texture act on every frame; the
// shadow settings are kept for the main light's shadow map. Presets are data assets
// (`{ "type": "engine::RenderPipelineAsset", ... }`).
class RenderPipelineAsset : public DataAsset {
public:
    std::string name;
    // The screen's cameras draw into a target this much the screen's size (clamped to
    // 0.1..2), scaled to the screen at the end of the frame.
    float renderScale = 1.0f;
    // Samples per pixel of the screen's cameras (1 for none), at most what the context allows.
    int msaaSampleCount = 1;
    // How far from the camera shadows reach, in world units.
    float shadowDistance = 50.0f;
    int shadowCascadeCount = 1;
    // The main light's shadow map is this many pixels a side.
    int mainLightShadowmapResolution = 2048;
    // Each camera copies its picture after its opaque queues into the global texture
    // "_CameraOpaqueTexture", for the transparent ones that follow.
    bool supportsCameraOpaqueTexture = false;

    void Fields(FieldVisitor& v) override;
};

} // namespace engine
