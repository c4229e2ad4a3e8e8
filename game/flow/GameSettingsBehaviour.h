#pragma once

#include "engine/core/FieldVisitor.h"

namespace Game {

// The sound and vibration switches of the level table. Main knows it as
// Main::GameSettingsBehaviour.
struct GameSettingsBehaviour {
    // Off: muted at every start, the sound toggle hidden.
    bool SeFunctionEnabled = false;
    bool SeInitialMuted = true;
    // Off: vibration off at every start, its toggle hidden.
    bool VibrationFunctionEnabled = false;
    bool VibrationInitialEnabled = false;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("SeFunctionEnabled", SeFunctionEnabled);
        v.Field("SeInitialMuted", SeInitialMuted);
        v.Field("VibrationFunctionEnabled", VibrationFunctionEnabled);
        v.Field("VibrationInitialEnabled", VibrationInitialEnabled);
    }
};

} // namespace Game
