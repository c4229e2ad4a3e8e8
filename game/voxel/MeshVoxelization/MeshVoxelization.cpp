/*
 * Registers with the engine a marker component that adds no members.
 */
#include "game/voxel/MeshVoxelization/MeshVoxelization.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(MeshVoxelization::MeshVoxelization);
