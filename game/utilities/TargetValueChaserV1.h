#pragma once

#include "game/utilities/TargetValueChaserBase.h"

namespace Utilities {

// A number chaser; its frame fraction is not clamped.
class TargetValueChaserV1 : public TargetValueChaserBase<float> {
public:
    explicit TargetValueChaserV1(float targetValue = 0.0f, float deltaMultiplier = 0.005f, float initialValue = 0.0f)
        : TargetValueChaserBase(targetValue, deltaMultiplier, initialValue)
    {
    }

    void ManualFixedUpdate() override { StepByFraction(); }
    void ManualUpdate() override { StepByFrameDelta(); }
};

} // namespace Utilities
