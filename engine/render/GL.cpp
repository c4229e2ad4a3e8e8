/*
 * Binds the active render texture on the current device before clearing, and skips the clear when
 * there is no device or the bind reports false. Projections pass through unchanged.
 */
#include "engine/render/GL.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void GL::Clear(bool clearDepth, bool clearColor, const Color& backgroundColor, float depth)
{
    GraphicsDevice* device = GraphicsDevice::Current();
    if (device != nullptr && device->BindTarget(RenderTexture::active().get())) {
        device->Clear(clearDepth, clearColor, backgroundColor, depth);
    }
}

Matrix4x4 GL::GetGPUProjectionMatrix(const Matrix4x4& projection, bool /*renderIntoTexture*/)
{
    return projection;
}

} // namespace engine
