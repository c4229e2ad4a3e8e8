#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "game/voxel/Cubrit/CbInt3.h"
#include "game/voxel/DestructibleVoxel.h"

namespace Game {

// A voxel set split in two halves.
class SeparatedVoxelsBounds {
public:
    using VoxelDictionary = std::unordered_map<Cubrit::CbInt3, DestructibleVoxel*>;

    VoxelDictionary PositiveVoxels;
    VoxelDictionary NegativeVoxels;

    SeparatedVoxelsBounds() = default;
    SeparatedVoxelsBounds(VoxelDictionary positive, VoxelDictionary negative)
        : PositiveVoxels(std::move(positive)), NegativeVoxels(std::move(negative))
    {
    }

    // The halves that hold voxels, the positive one first.
    std::vector<VoxelDictionary> GetValidList() const
    {
        std::vector<VoxelDictionary> valid;
        for (const VoxelDictionary* half : {&PositiveVoxels, &NegativeVoxels}) {
            if (!half->empty()) {
                valid.push_back(*half);
            }
        }
        return valid;
    }
};

} // namespace Game
