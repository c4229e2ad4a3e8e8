#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/voxel/VoxelFaceDirection.h"

namespace Game {

// One face of a voxel cube as voxel meshes are built: four corners, the face's normal, two
// triangles and the second UV channel, which tells an outer face (one that shows on the
// body's surface, rows 2..3) from an inner one (rows 0..1) for the shaders.
struct VoxelCubeFace {
    std::array<engine::Vector3, 4> corners;
    engine::Vector3 normal;
    // (i, i+1, i+2) and (i+1, i+3, i+2), i being the first vertex.
    std::array<std::int32_t, 6> triangles;
    std::array<engine::Vector2, 4> uv2;

    // The face of the cube of half edge `halfSize` around `center`; its corners become vertices
    // firstVertex to firstVertex + 3.
    static VoxelCubeFace Make(VoxelFaceDirection direction, const engine::Vector3& center, float halfSize, bool outer,
                              std::int32_t firstVertex);
};

} // namespace Game
