#pragma once

#include "game/voxel/DestructibleVoxelMesh.h"

namespace Game {

// A fighter's body: a voxel body whose parts hang from a tree of voxel bones and are drawn
// through one skinned mesh.
class DestructibleVoxelSkinnedMesh : public DestructibleVoxelMesh {};

} // namespace Game
