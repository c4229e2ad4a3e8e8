#pragma once

#include <memory>
#include <vector>

#include "engine/render/RenderTextureFormat.h"

namespace engine {
class RenderTexture;
}

namespace Utilities {

class RenderTextureUtilities {
public:
    // Clears depth and colour to transparent black; the active render texture stays as it was.
    static void ClearRenderTexture(const std::shared_ptr<engine::RenderTexture>& targetRenderTexture);
    // baseWidth wide and ceil(baseWidth / aspect) high, 8-bit RGBA, no depth; not yet created.
    static std::shared_ptr<engine::RenderTexture> CreateExpandedAspectTexture(float aspect, int baseWidth);
    // Squares of maxSize, maxSize / 2, ... down to the first side of at most 1; not yet created.
    static std::vector<std::shared_ptr<engine::RenderTexture>> CreateRenderTexturePyramid(
        int maxSize, engine::RenderTextureFormat format);
};

} // namespace Utilities
