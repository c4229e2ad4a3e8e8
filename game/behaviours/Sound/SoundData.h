#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

namespace Game {

// A sound row as templates describe one; nothing plays from it.
struct SoundData {
    std::string Name;
    float Volume = 0.0f;
    bool Loop = false;
    bool StopSame = true;
    float Pitch = 1.0f;
    float Delay = 0.0f;
    bool UseNativeAudio = false;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("Name", Name);
        v.Field("Volume", Volume);
        v.Field("Loop", Loop);
        v.Field("StopSame", StopSame);
        v.Field("Pitch", Pitch);
        v.Field("Delay", Delay);
        v.Field("UseNativeAudio", UseNativeAudio);
    }
};

} // namespace Game
