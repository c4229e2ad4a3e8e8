#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "game/voxel/Cubrit/CbInt3.h"

namespace Cubrit {

// The voxel grid, in the source mesh's own space.
class CbGrid {
public:
    // One cell's size on each axis.
    engine::Vector3 unitSize;
    CbInt3 unitCount;
    // The voxel mesh's scale in a cell.
    engine::Vector3 unitVoxelRatio;
    engine::Quaternion voxelRotation;
    // The corner of cell (0, 0, 0).
    engine::Vector3 origin;

    engine::Vector3 CenterOf(const CbInt3& cell) const
    {
        return origin + engine::Vector3((static_cast<float>(cell.x) + 0.5f) * unitSize.x,
                                        (static_cast<float>(cell.y) + 0.5f) * unitSize.y,
                                        (static_cast<float>(cell.z) + 0.5f) * unitSize.z);
    }
};

} // namespace Cubrit
