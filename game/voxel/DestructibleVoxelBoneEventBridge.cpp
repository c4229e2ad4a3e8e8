/*
 * Registers the bone marker component with the engine's type registry.
 */
#include "game/voxel/DestructibleVoxelBoneEventBridge.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxelBoneEventBridge);
