#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// SDL's default audio device, float32 stereo; SDL's audio thread calls the mixer.
// The driver is SDL's choice (SDL_AUDIODRIVER picks one, e.g. "disk" to write the mix to a file).
class SdlAudioBackend final : public AudioBackend {
public:
    // Null, with the reason in `error`, when no device can be opened.
    static std::unique_ptr<SdlAudioBackend> Open(AudioMixer& mixer, std::string& error);
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    ~SdlAudioBackend() override;

    void Advance(double) override {}
    bool IsSilent() const override { return false; }

private:
    explicit SdlAudioBackend(std::uint32_t device);

    std::uint32_t device_;
};

} // namespace engine
