#pragma once

#include <memory>

#include "engine/core/Vector2.h"

namespace engine {
class Mesh;
} // namespace engine

namespace fighters {

class FighterAssets;

// Resource path of the unit voxel cube the voxelizer builds with.
inline constexpr const char* kDefaultVoxelCube = "DefaultVoxelCube";
// Bits of a cube's outer faces, one per face direction: all six.
inline constexpr int kAllFacesOuter = 0b111111;

// A voxel cube of edge `edge` around the origin, its six faces in direction order; a face whose
// direction bit is set in outerMask is coded outer and takes outerUv, the others zero UVs.
std::shared_ptr<engine::Mesh> MakeVoxelCubeMesh(float edge, int outerMask, engine::Vector2 outerUv);

// The unit cube with every face outer.
void WriteDefaultVoxelCube(FighterAssets& assets);

} // namespace fighters
