/*
 * Hands a field visitor the chain rules, the bone references and the per-bone settings, after the
 * base class has handed over its own fields.
 */
#include "game/voxel/DestructibleVoxelSkinnedMeshAttributes.h"

#include "game/voxel/DestructibleVoxelBone.h"

namespace Game {

void DestructibleVoxelSkinnedMeshAttributes::Fields(engine::FieldVisitor& v)
{
    // Each name below is a literal apart from its member, so renaming a member alone leaves the
    // name the visitor sees unchanged.
    DestructibleVoxelMeshAttributesBase::Fields(v);
    v.Field("ChainDestructibleChildBonesEnabled", ChainDestructibleChildBonesEnabled);
    v.Field("ChainDestructibleSiblingsPartsEnabled", ChainDestructibleSiblingsPartsEnabled);
    v.Field("ChainDestructibleSiblingsPartsThreshold", ChainDestructibleSiblingsPartsThreshold);
    v.Field("RootBone", RootBone);
    v.Field("HipLBone", HipLBone);
    v.Field("HipRBone", HipRBone);
    v.Field("SpineBone", SpineBone);
    v.Field("ChestBone", ChestBone);
    v.Field("NeckBone", NeckBone);
    v.Field("HeadBone", HeadBone);
    v.Field("RightScapulaBone", RightScapulaBone);
    v.Field("RightShoulderBone", RightShoulderBone);
    v.Field("RightElbowBone", RightElbowBone);
    v.Field("RightHandBone", RightHandBone);
    v.Field("BoneSettings", BoneSettings);
}

} // namespace Game
