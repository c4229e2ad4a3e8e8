#pragma once

#include "engine/core/FieldVisitor.h"

namespace Game {

// When a bone of a body may break as a whole.
class DestructibleVoxelBoneAttributes {
public:
    bool EnabledDestructBoneWithSingleParts = false;
    float AutoBreakRateByExistsPartsRate = 0.5f;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("EnabledDestructBoneWithSingleParts", EnabledDestructBoneWithSingleParts);
        v.Field("AutoBreakRateByExistsPartsRate", AutoBreakRateByExistsPartsRate);
    }
};

} // namespace Game
