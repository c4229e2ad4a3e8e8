#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

#include <memory>

namespace engine {

// The mixer and what plays it. A device that cannot be opened is reported once and the game
// goes on silent. Voices must be destroyed before the output.
class AudioOutput {
public:
    enum class Kind { Device, Silent };

    explicit AudioOutput(Kind kind);

    AudioMixer& Mixer() { return mixer_; }
    // Each frame, with the real (unscaled) frame time; only a silent output uses it.
    void Advance(double realSeconds);
    // Closes and reopens the output; voices keep their state.
    void Reset();
    bool IsSilent() const { return backend_->IsSilent(); }

private:
    std::unique_ptr<AudioBackend> OpenBackend();

    Kind kind_;
    AudioMixer mixer_;
    // Declared after the mixer: the device stops before the mixer goes.
    std::unique_ptr<AudioBackend> backend_;
};

} // namespace engine
