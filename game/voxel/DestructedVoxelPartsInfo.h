#pragma once

#include "engine/core/Ref.h"
#include "game/fighters/Character.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace Game {

// A torn-off part waiting in the parts pool, with the fighter it came from.
struct DestructedVoxelPartsInfo {
    engine::Ref<DestructibleVoxelParts> VoxelParts;
    engine::Ref<Character> OwnerCharacter;
};

} // namespace Game
