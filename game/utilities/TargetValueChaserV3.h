#pragma once

#include "engine/core/Vector3.h"
#include "game/utilities/TargetValueChaserBase.h"

namespace Utilities {

// A 3D vector chaser; its frame fraction is clamped to 0..1, so it never overshoots.
class TargetValueChaserV3 : public TargetValueChaserBase<engine::Vector3> {
public:
    explicit TargetValueChaserV3(engine::Vector3 targetValue = engine::Vector3(), float deltaMultiplier = 0.005f,
                                 engine::Vector3 initialValue = engine::Vector3())
        : TargetValueChaserBase(targetValue, deltaMultiplier, initialValue)
    {
    }

    void ManualFixedUpdate() override { StepByFraction(); }
    void ManualUpdate() override { StepByClampedFrameDelta(); }
};

} // namespace Utilities
