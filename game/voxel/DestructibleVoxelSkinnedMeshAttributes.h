#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/voxel/DestructibleVoxelBoneSettings.h"
#include "game/voxel/DestructibleVoxelMeshAttributesBase.h"

namespace Game {

class DestructibleVoxelBone;

// The settings of a fighter's body: the base settings plus the bone chain rules and the
// eleven named bones that take per-bone durability.
class DestructibleVoxelSkinnedMeshAttributes : public DestructibleVoxelMeshAttributesBase {
public:
    bool ChainDestructibleChildBonesEnabled = true;
    bool ChainDestructibleSiblingsPartsEnabled = true;
    float ChainDestructibleSiblingsPartsThreshold = 0.5f;
    engine::Ref<DestructibleVoxelBone> RootBone;
    engine::Ref<DestructibleVoxelBone> HipLBone;
    engine::Ref<DestructibleVoxelBone> HipRBone;
    engine::Ref<DestructibleVoxelBone> SpineBone;
    engine::Ref<DestructibleVoxelBone> ChestBone;
    engine::Ref<DestructibleVoxelBone> NeckBone;
    engine::Ref<DestructibleVoxelBone> HeadBone;
    engine::Ref<DestructibleVoxelBone> RightScapulaBone;
    engine::Ref<DestructibleVoxelBone> RightShoulderBone;
    engine::Ref<DestructibleVoxelBone> RightElbowBone;
    engine::Ref<DestructibleVoxelBone> RightHandBone;
    DestructibleVoxelBoneSettings BoneSettings;

    void Fields(engine::FieldVisitor& v) override;
};

} // namespace Game
