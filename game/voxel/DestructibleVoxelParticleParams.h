#pragma once

#include "engine/core/Vector3.h"
#include "engine/particles/MinMaxGradient.h"

namespace Game {

// Where one voxel burst goes and, optionally, its start colour.
class DestructibleVoxelParticleParams {
public:
    DestructibleVoxelParticleParams() = default;
    explicit DestructibleVoxelParticleParams(const engine::Vector3& position) : Position(position) {}

    engine::Vector3 Position;
    bool OverrideStartColorEnabled = false;
    engine::MinMaxGradient StartColor;
};

} // namespace Game
