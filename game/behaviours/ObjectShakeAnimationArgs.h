#pragma once

#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/FieldVisitor.h"
#include "game/behaviours/ObjectShakeData.h"

namespace Utilities {

// The settings of a typed shake. Held by value in the level table; the shake component knows
// it as ObjectShakeAnimation::Args.
struct ObjectShakeAnimationArgs {
    bool Enabled = true;
    std::vector<ObjectShakeData> ShakeDataList;
    float ScaleDecayFactor = 1.0f;
    float CameraDistanceAmplificationFactor = 1.5f;
    float ShakeBaseDirFactorRandomMin = 0.0f;
    float ShakeBaseDirFactorRandomMax = 1.0f;
    engine::AnimationCurve AnimationCurve;

    // The first record of that kind, or null.
    const ObjectShakeData* Find(ObjectShakeType shakeType) const
    {
        for (const ObjectShakeData& data : ShakeDataList) {
            if (data.ShakeType == shakeType) {
                return &data;
            }
        }
        return nullptr;
    }

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("Enabled", Enabled);
        v.Field("ShakeDataList", ShakeDataList);
        v.Field("ScaleDecayFactor", ScaleDecayFactor);
        v.Field("CameraDistanceAmplificationFactor", CameraDistanceAmplificationFactor);
        v.Field("ShakeBaseDirFactorRandomMin", ShakeBaseDirFactorRandomMin);
        v.Field("ShakeBaseDirFactorRandomMax", ShakeBaseDirFactorRandomMax);
        v.Field("AnimationCurve", AnimationCurve);
    }
};

} // namespace Utilities
