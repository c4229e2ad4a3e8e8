#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/voxel/Cubrit/CbInt3.h"
#include "game/voxel/DestructibleVoxel.h"
#include "game/voxel/DestructibleVoxelAttributes.h"

namespace Game {

// The per-voxel objects of one authored body, with look-up by grid coordinate.
class DestructibleVoxelGroup : public engine::Behaviour {
public:
    using VoxelGrid = std::unordered_map<Cubrit::CbInt3, DestructibleVoxel*>;

    void AddVoxel(DestructibleVoxel* voxel);
    // Authoring: on average a fraction fillRate of the voxels survives; the rest are destroyed at once.
    void TrimByFillRate(float fillRate);
    // Every voxel by its grid coordinate; a second voxel on a taken coordinate, or one without
    // a voxelizer voxel, is logged and left out.
    VoxelGrid BuildVoxelGrids() const;
    void ManualStart(const DestructibleVoxelAttributes& attributes);

    const std::vector<engine::Ref<DestructibleVoxel>>& DestructibleVoxels() const { return _destructibleVoxels; }

    void Fields(engine::FieldVisitor& v) override;

private:
    std::vector<engine::Ref<DestructibleVoxel>> _destructibleVoxels;
};

} // namespace Game
