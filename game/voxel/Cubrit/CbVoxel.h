#pragma once

#include <cstdint>

#include "engine/core/Vector3.h"

namespace Cubrit {

// One occupied grid cell while the voxelizer works.
class CbVoxel {
public:
    engine::Vector3 centerPos;
    // The surface sample nearest the centre.
    engine::Vector3 vertPos;
    // The source triangle of that sample (its first index in the sub-mesh), -1 for a filled cell.
    std::int32_t index = -1;
    std::int32_t subMesh = 0;
    // The cell's samples over the most any cell took.
    float ratio = 0.0f;
    std::int32_t verticeCount = 0;
    std::int32_t sampleCount = 0;
    // Neighbours, null where the cell next to it is empty (they live in the same dictionary).
    CbVoxel* v_forward = nullptr;
    CbVoxel* v_up = nullptr;
    CbVoxel* v_back = nullptr;
    CbVoxel* v_down = nullptr;
    CbVoxel* v_left = nullptr;
    CbVoxel* v_right = nullptr;
    // Whether each face shows.
    bool forward = false;
    bool up = false;
    bool back = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

} // namespace Cubrit
