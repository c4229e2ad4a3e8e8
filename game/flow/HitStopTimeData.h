#pragma once

#include "engine/core/FieldVisitor.h"

namespace Game {

// The level table's hit stop: with OverrideEnabled the level's hit stopper takes these two
// values instead of its own.
struct HitStopTimeData {
    bool OverrideEnabled = false;
    float RealDelayTime = 0.15f;
    float DelayTimeScale = 0.1f;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("OverrideEnabled", OverrideEnabled);
        v.Field("RealDelayTime", RealDelayTime);
        v.Field("DelayTimeScale", DelayTimeScale);
    }
};

} // namespace Game
