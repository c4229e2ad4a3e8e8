/*
 * Ties an integer grid coordinate to the voxel in that cell, which it holds through an engine
 * reference.
 */
#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/voxel/Cubrit/CbInt3.h"
#include "game/voxel/DestructibleVoxel.h"

namespace Game {

// One occupied grid cell.
class VoxelGridElement {
public:
    Cubrit::CbInt3 Coord;
    engine::Ref<DestructibleVoxel> Voxel;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("Coord", Coord);
        v.Field("Voxel", Voxel);
    }
};

} // namespace Game
