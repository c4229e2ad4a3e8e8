#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Vector2.h"
#include "engine/render/Texture.h"
#include "game/voxel/Cubrit/CbInt2.h"

namespace Cubrit {

// A square grid of texture cells, each painted with the source colour at one UV.
class CbTextureInfo {
public:
    static constexpr int TARGET_TEXTURE_SIZE = 512;

    std::int32_t textureSize = 0;
    std::unordered_map<CbInt2, engine::Vector2> uvData;

    // A texture of textureSize cells a side, each cell a square block of the source pixel at
    // its UV; none, logged, for a size below 1 or a source without pixels.
    std::shared_ptr<engine::Texture> CreateTexture(const engine::Texture* texture) const;

private:
    // Pixels a cell takes a side: enough for the whole to reach TARGET_TEXTURE_SIZE.
    std::int32_t BlockSize() const;
};

} // namespace Cubrit
