#pragma once

#include "engine/core/Behaviour.h"

namespace Game {

// A marker placed on bone objects by the body templates; it does nothing itself.
class DestructibleVoxelBoneEventBridge : public engine::Behaviour {};

} // namespace Game
