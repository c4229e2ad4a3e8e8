#pragma once

#include "game/voxel/DestructibleVoxelMeshAttributesBase.h"

namespace Game {

// The settings of a static voxel prop: the body defaults as they stand.
class DestructibleVoxelStaticMeshAttributes : public DestructibleVoxelMeshAttributesBase {};

} // namespace Game
