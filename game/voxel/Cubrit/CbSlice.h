#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/voxel/Cubrit/CbInt2.h"

namespace Cubrit {

// A rectangle of coplanar voxel faces merged into one quad.
class CbSlice {
public:
    std::int32_t subMesh = 0;
    // Faces along the side's two in-plane axes.
    CbInt2 size;
    // The corners in the order (0, 0), (1, 0), (0, 1), (1, 1) of the in-plane axes.
    std::array<engine::Vector3, 4> vertices;
    // The cell of the first face in the slice's texture.
    CbInt2 uvCoord;
};

} // namespace Cubrit
