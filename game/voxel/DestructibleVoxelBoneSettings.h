/*
 * Groups one set of durability parameters per named bone and passes each to a field visitor under
 * its member's name.
 */
#pragma once

#include "engine/core/FieldVisitor.h"
#include "game/voxel/DestructibleVoxelBoneSettingsParameters.h"

namespace Game {

// The durability of a fighter's eleven named bones.
class DestructibleVoxelBoneSettings {
public:
    DestructibleVoxelBoneSettingsParameters RootBone;
    DestructibleVoxelBoneSettingsParameters HipLBone;
    DestructibleVoxelBoneSettingsParameters HipRBone;
    DestructibleVoxelBoneSettingsParameters SpineBone;
    DestructibleVoxelBoneSettingsParameters ChestBone;
    DestructibleVoxelBoneSettingsParameters NeckBone;
    DestructibleVoxelBoneSettingsParameters HeadBone;
    // The arm chain is held for the right side only, while the hips have a field for each side.
    DestructibleVoxelBoneSettingsParameters RightScapulaBone;
    DestructibleVoxelBoneSettingsParameters RightShoulderBone;
    DestructibleVoxelBoneSettingsParameters RightElbowBone;
    DestructibleVoxelBoneSettingsParameters RightHandBone;

    // A bone added above needs its own line here, or a visitor won't reach it. Each string matches
    // its member's name, so rename the two together.
    void Fields(engine::FieldVisitor& v)
    {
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
    }
};

} // namespace Game
