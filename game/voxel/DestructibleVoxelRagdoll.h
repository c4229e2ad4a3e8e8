#pragma once

#include "engine/core/Behaviour.h"

namespace Game {

// A fighter's voxel ragdoll: owns its skinned body and active ragdoll.
class DestructibleVoxelRagdoll : public engine::Behaviour {};

} // namespace Game
