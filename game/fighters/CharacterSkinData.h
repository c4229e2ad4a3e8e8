#pragma once

#include <memory>

#include "game/voxel/DestructibleVoxelColoringData.h"
#include "game/voxel/DestructibleVoxelProxyBlockHead.h"

namespace engine {
class Material;
}

namespace Game {

// What the skin catalogue hands a fighter: the head to instantiate, the body material and
// colours, and the face kind.
class CharacterSkinData {
public:
    CharacterSkinData(std::shared_ptr<DestructibleVoxelProxyBlockHead> headPrefab,
                      std::shared_ptr<engine::Material> srcMaterial, DestructibleVoxelColoringData coloringData,
                      DestructibleVoxelProxyBlockHead::FacialMode facialMode)
        : HeadPrefab(std::move(headPrefab)), SrcMaterial(std::move(srcMaterial)),
          ColoringData(std::move(coloringData)), FacialMode(facialMode)
    {
    }

    std::shared_ptr<DestructibleVoxelProxyBlockHead> HeadPrefab;
    std::shared_ptr<engine::Material> SrcMaterial;
    DestructibleVoxelColoringData ColoringData;
    DestructibleVoxelProxyBlockHead::FacialMode FacialMode;
};

} // namespace Game
