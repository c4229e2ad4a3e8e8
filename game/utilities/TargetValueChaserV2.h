/*
 * Applies the base's fractional chase to both components of a 2D vector together, in a
 * physics-step and a frame form.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "game/utilities/TargetValueChaserBase.h"

namespace Utilities {

// A 2D vector chaser; its frame fraction is not clamped.
class TargetValueChaserV2 : public TargetValueChaserBase<engine::Vector2> {
public:
    explicit TargetValueChaserV2(engine::Vector2 targetValue = engine::Vector2(), float deltaMultiplier = 0.005f,
                                 engine::Vector2 initialValue = engine::Vector2())
        : TargetValueChaserBase(targetValue, deltaMultiplier, initialValue)
    {
    }

    // With the default 0.005, a gap of 10 closes by 0.05 here.
    void ManualFixedUpdate() override { StepByFraction(); }
    void ManualUpdate() override { StepByFrameDelta(); }
};

} // namespace Utilities
