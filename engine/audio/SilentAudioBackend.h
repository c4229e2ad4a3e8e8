#pragma once

#include "engine/audio/AudioBackend.h"

#include <vector>

namespace engine {

class AudioMixer;

// No device and no thread: each Advance mixes exactly as many frames as that much real time
// holds and throws them away, so voices move on deterministically with the clock.
class SilentAudioBackend final : public AudioBackend {
public:
    explicit SilentAudioBackend(AudioMixer& mixer);

    void Advance(double realSeconds) override;
    bool IsSilent() const override { return true; }

private:
    AudioMixer& mixer_;
    double pendingFrames_ = 0.0;
    std::vector<float> block_;
};

} // namespace engine
