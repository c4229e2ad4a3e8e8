/*
 * Helpers that clear a render texture and construct textures of derived sizes. The two creating
 * functions hand ownership to the caller.
 */
#include "game/behaviours/ShadowCaster/RenderTextureUtilities.h"

#include <cmath>

#include "engine/core/Color.h"
#include "engine/render/GL.h"
#include "engine/render/RenderTexture.h"

namespace Utilities {

void RenderTextureUtilities::ClearRenderTexture(const std::shared_ptr<engine::RenderTexture>& targetRenderTexture)
{
    // Kept so that the caller's own render target is active again after the clear.
    const std::shared_ptr<engine::RenderTexture> remembered = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(targetRenderTexture);
    engine::GL::Clear(true, true, engine::Color(0, 0, 0, 0));
    engine::RenderTexture::SetActive(remembered);
}

std::shared_ptr<engine::RenderTexture> RenderTextureUtilities::CreateExpandedAspectTexture(float aspect, int baseWidth)
{
    // Rounds up so that a partial row still fits: width 255 at aspect 2 gives 127.5, hence 128.
    // The aspect must be positive.
    const auto height = static_cast<int>(std::ceil(1.0f / aspect * static_cast<float>(baseWidth)));
    return std::make_shared<engine::RenderTexture>(baseWidth, height, 0, engine::RenderTextureFormat::RGBA8);
}

std::vector<std::shared_ptr<engine::RenderTexture>> RenderTextureUtilities::CreateRenderTexturePyramid(
    int maxSize, engine::RenderTextureFormat format)
{
    std::vector<std::shared_ptr<engine::RenderTexture>> pyramid;
    // Integer halving drops remainders: 5 gives sides 5, 2 and 1. The exit test follows the push,
    // so there is at least one texture.
    for (int size = maxSize;; size /= 2) {
        pyramid.push_back(std::make_shared<engine::RenderTexture>(size, size, 0, format));
        if (size <= 1) {
            return pyramid;
        }
    }
}

} // namespace Utilities
