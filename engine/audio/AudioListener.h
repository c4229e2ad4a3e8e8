#pragma once

namespace engine {

// What hears the sources, for game code: the master volume and pause of the audio output.
class AudioListener {
public:
    // Linear, 0..1; every source is heard at its own volume times this.
    static float Volume();
    static void SetVolume(float volume);
    // Pausing holds every source where it is.
    static bool IsPaused();
    static void SetPaused(bool paused);
};

} // namespace engine
