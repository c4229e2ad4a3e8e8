#pragma once

#include <string>
#include <vector>

#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector3Int.h"

namespace fighters {

// The fighter's voxel edge in its root's space.
inline constexpr float kVoxelSize = 0.1f;

// One bone of the fighter: its object, its cells (half-open voxel ranges, floor at y 0) and
// its pivot, in voxels of the rest pose, which faces -z with its right at -x.
struct FighterBone {
    std::string name;
    std::string parent;
    // The field of the body attributes that names it; empty for bones that are not named.
    std::string namedBone;
    engine::HumanBodyBones id;
    engine::Vector3Int cellsMin;
    engine::Vector3Int cellsMax;
    engine::Vector3Int pivot;
    int paletteTexel;
    // It has a body, a collider, a joint and an active-ragdoll joint.
    bool physical;
    // The axis its layers run along (0 x, 1 y) and the step toward its parent's side; 0 for none.
    int layerAxis;
    int towardParent;

    // The bone's cells' centre, relative to its pivot, in voxels.
    engine::Vector3 CellsCentreFromPivot() const;
};

// A position in the fighter root's space from one in voxels, rounded once, so that whole and
// half voxels read back as short decimals.
engine::Vector3 FromVoxels(double x, double y, double z);
engine::Vector3 FromVoxels(const engine::Vector3Int& voxels);

// Every bone, parents before children: the middle ones, then the right side, then its mirror.
const std::vector<FighterBone>& FighterBones();
const FighterBone* FindFighterBone(const std::string& name);

} // namespace fighters
