/*
 * Holds the tuning values of a damage flash and passes each one to a field visitor under a fixed
 * name.
 */
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"

namespace Game {

// The damage flash of a fighter hit hard: its curve over the flash's run, colour and length.
class CharacterHitStopData {
public:
    // Defaults to off, and the duration below to zero, so a flash needs both set by data.
    bool ReceiveDamageShockViewEnabled = false;
    engine::AnimationCurve ReceiveDamageShockViewAnimationCurve;
    engine::Color ReceiveDamageShockViewEmissionColor{1.0f, 1.0f, 1.0f, 1.0f};
    float ReceiveDamageShockViewRateMultiplier = 1.0f;
    float ReceiveDamageShockViewDuration = 0.0f;

    // The visitor gets every member by name, so a new setting must be added here to be visited.
    void Fields(engine::FieldVisitor& v)
    {
        v.Field("ReceiveDamageShockViewEnabled", ReceiveDamageShockViewEnabled);
        v.Field("ReceiveDamageShockViewAnimationCurve", ReceiveDamageShockViewAnimationCurve);
        v.Field("ReceiveDamageShockViewEmissionColor", ReceiveDamageShockViewEmissionColor);
        v.Field("ReceiveDamageShockViewRateMultiplier", ReceiveDamageShockViewRateMultiplier);
        v.Field("ReceiveDamageShockViewDuration", ReceiveDamageShockViewDuration);
    }
};

} // namespace Game
