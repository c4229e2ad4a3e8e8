/*
 * Bakes a small texture for merged voxel faces. CreateTexture looks up one source pixel for each
 * cell in uvData and paints it as a square block, whose side BlockSize derives from the cell
 * count.
 */
#include "game/voxel/Cubrit/CbTextureInfo.h"

#include <algorithm>
#include <string>

#include "game/utilities/LoggerProxy.h"
#include "game/voxel/Cubrit/CbHelper.h"

namespace Cubrit {

std::int32_t CbTextureInfo::BlockSize() const
{
    // Rounds up, so 3 cells get 171 pixels each and the texture is 513 wide; from 512 cells on a
    // cell is one pixel. CreateTexture rules out a zero textureSize before this division.
    return (TARGET_TEXTURE_SIZE + textureSize - 1) / textureSize;
}

std::shared_ptr<engine::Texture> CbTextureInfo::CreateTexture(const engine::Texture* texture) const
{
    if (textureSize <= 0 || texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0) {
        Utilities::LoggerProxy::LogError("[CbTextureInfo.CreateTexture] textureSize " + std::to_string(textureSize) +
                                         (texture == nullptr ? ", no source texture" : "") + ": nothing made");
        return nullptr;
    }
    const std::shared_ptr<engine::Texture> source = CbHelper::GetTexture2D(*texture);
    const std::int32_t block = BlockSize();
    auto result = std::make_shared<engine::Texture>(textureSize * block, textureSize * block);
    result->name = texture->name + "_Voxelized";
    for (const auto& [cell, uv] : uvData) {
        if (cell.x < 0 || cell.y < 0 || cell.x >= textureSize || cell.y >= textureSize) {
            continue;
        }
        // A UV of exactly 1 would give the index Width, one past the last pixel, so both indices
        // are clamped.
        const int sourceX = std::clamp(static_cast<int>(uv.x * static_cast<float>(source->Width())), 0,
                                       source->Width() - 1);
        const int sourceY = std::clamp(static_cast<int>(uv.y * static_cast<float>(source->Height())), 0,
                                       source->Height() - 1);
        const engine::Color color = source->GetPixel(sourceX, sourceY);
        for (int y = 0; y < block; ++y) {
            for (int x = 0; x < block; ++x) {
                result->SetPixel(cell.x * block + x, cell.y * block + y, color);
            }
        }
    }
    result->Apply();
    return result;
}

} // namespace Cubrit
