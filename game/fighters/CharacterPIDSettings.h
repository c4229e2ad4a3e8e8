#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"
#include "game/behaviours/PID/PIDParameters.h"

namespace Game {

// The tuning of the PID-driven fighter, one per level.
class CharacterPIDSettings {
public:
    // Tuned on the generated fighter, whose spine drags the whole body: a line drawn at a few
    // units a second is followed with a lag of about half a unit, which the body coasts off
    // when the line ends. The delta gains stiffen each pull by a tenth per unit of lag.
    PIDUtilities::PIDParameters SpineDefaultPIDParameters{100.0f, 10.0f, 20.0f};
    PIDUtilities::PIDParameters SpinePIDDeltaParameters{100.0f, 10.0f, 20.0f};
    float SpinePIDDeltaParametersStepMultiplier = 0.1f;
    // The hand is a light body of its own: half the spine's gains.
    PIDUtilities::PIDParameters RightArmDefaultPIDParameters{50.0f, 5.0f, 10.0f};
    PIDUtilities::PIDParameters RightArmPIDDeltaParameters{50.0f, 5.0f, 10.0f};
    float RightArmPIDDeltaParametersStepMultiplier = 0.1f;
    bool DeltaMoveDistanceAttenuationMultiplierWithDistanceEnabled = true;
    float DeltaMoveDistanceAttenuationMultiplierWithDistance = 1.0f;
    bool DeltaMoveDistanceAttenuationMultiplierWithSpeedEnabled = true;
    float DeltaMoveDistanceAttenuationMultiplierWithSpeed = 1.0f;
    engine::Vector3 RightArmPIDGoalOffset;
    bool RightArmPIDShakeEnabled = false;
    float RightArmPIDShakeAttenuationWithEnemyDistance = 1.0f;
    float RightArmPIDShakeAttenuationWithEnemyDistanceConstantOffset = 0.0f;
    float RightArmPIDShakeAttenuationThresholdForRightShoulderRotationMode = 0.05f;
    engine::Vector3 RightArmPIDShakeAmp;
    engine::Vector3 RightArmPIDShakeFreq;
    engine::Vector3 RightArmPIDShakeOffset;
    bool AttackBlockedNockBackEnabled = true;
    float AttackBlockedNockBackForce = 1000.0f;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("SpineDefaultPIDParameters", SpineDefaultPIDParameters);
        v.Field("SpinePIDDeltaParameters", SpinePIDDeltaParameters);
        v.Field("SpinePIDDeltaParametersStepMultiplier", SpinePIDDeltaParametersStepMultiplier);
        v.Field("RightArmDefaultPIDParameters", RightArmDefaultPIDParameters);
        v.Field("RightArmPIDDeltaParameters", RightArmPIDDeltaParameters);
        v.Field("RightArmPIDDeltaParametersStepMultiplier", RightArmPIDDeltaParametersStepMultiplier);
        v.Field("DeltaMoveDistanceAttenuationMultiplierWithDistanceEnabled",
                DeltaMoveDistanceAttenuationMultiplierWithDistanceEnabled);
        v.Field("DeltaMoveDistanceAttenuationMultiplierWithDistance", DeltaMoveDistanceAttenuationMultiplierWithDistance);
        v.Field("DeltaMoveDistanceAttenuationMultiplierWithSpeedEnabled",
                DeltaMoveDistanceAttenuationMultiplierWithSpeedEnabled);
        v.Field("DeltaMoveDistanceAttenuationMultiplierWithSpeed", DeltaMoveDistanceAttenuationMultiplierWithSpeed);
        v.Field("RightArmPIDGoalOffset", RightArmPIDGoalOffset);
        v.Field("RightArmPIDShakeEnabled", RightArmPIDShakeEnabled);
        v.Field("RightArmPIDShakeAttenuationWithEnemyDistance", RightArmPIDShakeAttenuationWithEnemyDistance);
        v.Field("RightArmPIDShakeAttenuationWithEnemyDistanceConstantOffset",
                RightArmPIDShakeAttenuationWithEnemyDistanceConstantOffset);
        v.Field("RightArmPIDShakeAttenuationThresholdForRightShoulderRotationMode",
                RightArmPIDShakeAttenuationThresholdForRightShoulderRotationMode);
        v.Field("RightArmPIDShakeAmp", RightArmPIDShakeAmp);
        v.Field("RightArmPIDShakeFreq", RightArmPIDShakeFreq);
        v.Field("RightArmPIDShakeOffset", RightArmPIDShakeOffset);
        v.Field("AttackBlockedNockBackEnabled", AttackBlockedNockBackEnabled);
        v.Field("AttackBlockedNockBackForce", AttackBlockedNockBackForce);
    }
};

} // namespace Game
