#pragma once

#include <tuple>

#include "game/voxel/Cubrit/CbInt3.h"

namespace Cubrit {

// Orders grid coordinates by x, then y, then z, so the voxelizer walks its cells in one fixed order.
struct CbInt3Less {
    bool operator()(const CbInt3& a, const CbInt3& b) const
    {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }
};

} // namespace Cubrit
