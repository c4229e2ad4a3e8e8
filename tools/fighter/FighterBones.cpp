/*
 * Holds the fighter's skeleton as one table and turns its voxel positions into root-space ones.
 * MakeBones writes out the middle bones and the right side and derives the left side with
 * Mirrored, so a change to a right limb reaches its left twin by itself. FighterBones builds the
 * table once, on first use, and FindFighterBone searches it by name.
 */
#include "tools/fighter/FighterBones.h"

namespace fighters {

namespace {

using engine::HumanBodyBones;
using engine::Vector3Int;

// Starts from a full copy, so only what depends on the side is rewritten. A parent without the
// suffix, such as "Chest", is kept, which joins both limbs to the same middle bone.
FighterBone Mirrored(const FighterBone& right)
{
    FighterBone left = right;
    const auto swapSide = [](const std::string& name) {
        return name.ends_with(".R") ? name.substr(0, name.size() - 2) + ".L" : name;
    };
    left.name = swapSide(right.name);
    left.parent = swapSide(right.parent);
    left.namedBone = right.namedBone == "HipRBone" ? "HipLBone" : "";
    // Left ids follow their right twins one lower.
    left.id = static_cast<HumanBodyBones>(static_cast<int>(right.id) - 1);
    // The ends trade places: cells -3 to -1 of UpperLeg.R become 1 to 3. Negating each end in
    // place would leave the minimum above the maximum.
    left.cellsMin.x = -right.cellsMax.x;
    left.cellsMax.x = -right.cellsMin.x;
    left.pivot.x = -right.pivot.x;
    // Only a step along x turns round in the mirror; the legs are layered along y and keep theirs.
    if (left.layerAxis == 0) {
        left.towardParent = -right.towardParent;
    }
    return left;
}

std::vector<FighterBone> MakeBones()
{
    using B = HumanBodyBones;
    std::vector<FighterBone> bones = {
        {"Hips", "", "RootBone", B::Hips, {-3, 9, -2}, {3, 11, 2}, {0, 10, 0}, 2, true, 1, 0},
        {"Spine", "Hips", "SpineBone", B::Spine, {-2, 11, -2}, {2, 13, 2}, {0, 11, 0}, 0, true, 1, -1},
        {"Chest", "Spine", "ChestBone", B::Chest, {-3, 13, -2}, {3, 16, 2}, {0, 13, 0}, 0, true, 1, -1},
        {"Neck", "Chest", "NeckBone", B::Neck, {-1, 16, -1}, {1, 17, 1}, {0, 16, 0}, 0, false, 1, -1},
        {"Head", "Neck", "HeadBone", B::Head, {-1, 17, -1}, {1, 19, 1}, {0, 17, 0}, 0, true, 1, -1},
    };
    const std::vector<FighterBone> right = {
        {"UpperLeg.R", "Hips", "HipRBone", B::RightUpperLeg, {-3, 5, -1}, {-1, 9, 1}, {-2, 9, 0}, 1, true, 1, 1},
        {"LowerLeg.R", "UpperLeg.R", "", B::RightLowerLeg, {-3, 1, -1}, {-1, 5, 1}, {-2, 5, 0}, 1, true, 1, 1},
        {"Foot.R", "LowerLeg.R", "", B::RightFoot, {-3, 0, -2}, {-1, 1, 1}, {-2, 1, 0}, 3, true, 1, 1},
        {"Scapula.R", "Chest", "RightScapulaBone", B::RightShoulder, {-5, 14, -1}, {-3, 16, 1}, {-3, 15, 0}, 0, false,
         0, 1},
        {"UpperArm.R", "Scapula.R", "RightShoulderBone", B::RightUpperArm, {-5, 11, -1}, {-3, 14, 1}, {-4, 14, 0}, 0,
         true, 1, 1},
        {"LowerArm.R", "UpperArm.R", "RightElbowBone", B::RightLowerArm, {-5, 9, -1}, {-3, 11, 1}, {-4, 11, 0}, 0, true,
         1, 1},
        {"Hand.R", "LowerArm.R", "RightHandBone", B::RightHand, {-5, 7, -1}, {-3, 9, 1}, {-4, 9, 0}, 0, true, 1, 1},
    };
    bones.insert(bones.end(), right.begin(), right.end());
    for (const FighterBone& bone : right) {
        bones.push_back(Mirrored(bone));
    }
    return bones;
}

} // namespace

// The result is scaled to root space: UpperLeg.R spans y 5 to 9 with its pivot at 9, so its centre
// lies 2 voxels lower, at y -0.2.
engine::Vector3 FighterBone::CellsCentreFromPivot() const
{
    const auto centre = [](int low, int high, int pivot) { return 0.5 * (low + high) - pivot; };
    return FromVoxels(centre(cellsMin.x, cellsMax.x, pivot.x), centre(cellsMin.y, cellsMax.y, pivot.y),
                      centre(cellsMin.z, cellsMax.z, pivot.z));
}

engine::Vector3 FromVoxels(double x, double y, double z)
{
    const double size = 0.1;
    static_assert(kVoxelSize == 0.1f);
    return engine::Vector3(static_cast<float>(x * size), static_cast<float>(y * size), static_cast<float>(z * size));
}

engine::Vector3 FromVoxels(const engine::Vector3Int& voxels) { return FromVoxels(voxels.x, voxels.y, voxels.z); }

const std::vector<FighterBone>& FighterBones()
{
    static const std::vector<FighterBone> bones = MakeBones();
    return bones;
}

// Gives null for an unknown name. A found pointer stays valid, since the table is static and
// const.
const FighterBone* FindFighterBone(const std::string& name)
{
    for (const FighterBone& bone : FighterBones()) {
        if (bone.name == name) {
            return &bone;
        }
    }
    return nullptr;
}

} // namespace fighters
