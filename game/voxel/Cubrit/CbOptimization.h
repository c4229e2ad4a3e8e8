#pragma once

#include <memory>
#include <vector>

#include "engine/core/Mesh.h"
#include "game/voxel/Cubrit/CbGrid.h"
#include "game/voxel/Cubrit/CbResult.h"
#include "game/voxel/Cubrit/CbSlice.h"
#include "game/voxel/Cubrit/CbTextureInfo.h"

namespace Cubrit {

// The merged faces of each side and the textures their colours go to.
class CbOptimization {
public:
    // One texture per source sub-mesh.
    std::vector<CbTextureInfo> tInfo;
    std::vector<CbSlice> sliceBack;
    std::vector<CbSlice> sliceForward;
    std::vector<CbSlice> sliceLeft;
    std::vector<CbSlice> sliceRight;
    std::vector<CbSlice> sliceUp;
    std::vector<CbSlice> sliceDown;
    CbResult* result = nullptr;
    CbGrid grid;
    std::shared_ptr<engine::Mesh> voxelMesh;
};

} // namespace Cubrit
