#pragma once

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"

namespace engine {

// Immediate calls on the current graphics device.
class GL {
public:
    // Clears the whole of the active render texture (or the screen); nothing without a device
    // (or a screen).
    static void Clear(bool clearDepth, bool clearColor, const Color& backgroundColor, float depth = 1.0f);
    // The projection as the device wants it for drawing to the screen or into a texture. GLES
    // uses one convention for both (clip z -1..1, y up, texture row 0 at the bottom, as render
    // textures are sampled), so this is the projection unchanged.
    static Matrix4x4 GetGPUProjectionMatrix(const Matrix4x4& projection, bool renderIntoTexture);
};

} // namespace engine
