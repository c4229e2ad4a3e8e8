/*
 * Registers the data asset type that wraps a single mesh.
 */
#include "game/voxel/DestructibleVoxelDynamicSkinnedMeshInfo.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_DATA_ASSET(Game::DestructibleVoxelDynamicSkinnedMeshInfo);
