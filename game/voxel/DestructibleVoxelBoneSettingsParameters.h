#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Game {

// One named bone's durability: whether losing it kills the body, and its parts' hit points.
class DestructibleVoxelBoneSettingsParameters {
public:
    bool CriticalEnabled = false;
    std::int32_t InitialHitPoint = -1;
    float ReinforcementRate = 1.0f;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("CriticalEnabled", CriticalEnabled);
        v.Field("InitialHitPoint", InitialHitPoint);
        v.Field("ReinforcementRate", ReinforcementRate);
    }
};

} // namespace Game
