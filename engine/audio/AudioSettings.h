#pragma once

namespace engine {

// The audio configuration, for game code.
class AudioSettings {
public:
    // Closes and reopens the audio output, as after something else (a full-screen
    // advertisement) has had the device; sources keep their state.
    static void Reset();
};

} // namespace engine
