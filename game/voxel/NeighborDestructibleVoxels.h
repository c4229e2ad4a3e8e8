#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/voxel/DestructibleVoxel.h"

namespace Game {

// The voxel next to one cube face, within the cube's own part and within the whole body.
class NeighborDestructibleVoxels {
public:
    engine::Ref<DestructibleVoxel> LocalNeighbor;
    engine::Ref<DestructibleVoxel> GlobalNeighbor;

    NeighborDestructibleVoxels() = default;
    NeighborDestructibleVoxels(DestructibleVoxel* local, DestructibleVoxel* global)
        : LocalNeighbor(local), GlobalNeighbor(global)
    {
    }

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("LocalNeighbor", LocalNeighbor);
        v.Field("GlobalNeighbor", GlobalNeighbor);
    }
};

} // namespace Game
