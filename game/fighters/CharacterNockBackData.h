#pragma once

#include "engine/core/FieldVisitor.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJointShockData.h"

namespace Game {

// The knock-back of a heavy hit: whether it happens and how it weakens the joints.
class CharacterNockBackData {
public:
    bool NockBackEnabled = false;
    ActiveRagdoll::ActiveRagdollJointShockData RootJointShockData;
    ActiveRagdoll::ActiveRagdollJointShockData ChildJointShockData;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("NockBackEnabled", NockBackEnabled);
        v.Field("RootJointShockData", RootJointShockData);
        v.Field("ChildJointShockData", ChildJointShockData);
    }
};

} // namespace Game
