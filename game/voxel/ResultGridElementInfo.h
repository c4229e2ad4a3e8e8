/*
 * Pairs a voxel with a part through two engine references.
 */
#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/voxel/DestructibleVoxel.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace Game {

// A voxel and the part it went into.
class ResultGridElementInfo {
public:
    // The member bears its type's name, so the type is written with Game:: to keep the two apart.
    engine::Ref<Game::DestructibleVoxelParts> DestructibleVoxelParts;
    engine::Ref<Game::DestructibleVoxel> DestructibleVoxel;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("DestructibleVoxelParts", DestructibleVoxelParts);
        v.Field("DestructibleVoxel", DestructibleVoxel);
    }
};

} // namespace Game
