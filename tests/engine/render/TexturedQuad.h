#pragma once

#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

#include <array>

namespace engine::test {

// Draws a centred square reaching `halfSize` in clip space with "Unlit/Texture", texture
// coordinates running from (0, 0) at its bottom-left to (uvMax, uvMax) at its top-right.
void DrawTexturedQuad(const ShaderProgram& unlitTexture, const Texture2D& texture, float halfSize, float uvMax,
                      std::array<float, 4> tint = {1, 1, 1, 1});

} // namespace engine::test
