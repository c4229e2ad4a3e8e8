#pragma once

#include "engine/core/FieldVisitor.h"

namespace Game {

// The fight camera's switches and timings, set in its template.
struct CameraBehaviour {
    bool KeepRootJointEnabled = false;
    bool SettledCutCameraEnabled = false;
    bool ResultCameraEnabled = false;
    bool JumpPreInitialTransformEnabled = false;
    // Per second: the share of the gap the chaser closes is this times the frame time.
    float LoserLookAtChaserDeltaMultiplier = 1.0f;
    float KeepSettledCutDuration = 0.5f;
    float SettledCutCameraTargetRadius = 2.0f;
    float KeepLookDecisiveMomentDuration = 1.0f;
    // Below 0 a released dummy keeps its multiplier.
    float DummyLookAtChaserDeltaMultiplierWhenDisactivate = 10.0f;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("KeepRootJointEnabled", KeepRootJointEnabled);
        v.Field("SettledCutCameraEnabled", SettledCutCameraEnabled);
        v.Field("ResultCameraEnabled", ResultCameraEnabled);
        v.Field("JumpPreInitialTransformEnabled", JumpPreInitialTransformEnabled);
        v.Field("LoserLookAtChaserDeltaMultiplier", LoserLookAtChaserDeltaMultiplier);
        v.Field("KeepSettledCutDuration", KeepSettledCutDuration);
        v.Field("SettledCutCameraTargetRadius", SettledCutCameraTargetRadius);
        v.Field("KeepLookDecisiveMomentDuration", KeepLookDecisiveMomentDuration);
        v.Field("DummyLookAtChaserDeltaMultiplierWhenDisactivate", DummyLookAtChaserDeltaMultiplierWhenDisactivate);
    }
};

} // namespace Game
