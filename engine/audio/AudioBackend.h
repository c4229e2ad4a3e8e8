#pragma once

namespace engine {

// What pulls the mix out of the mixer: an audio device, or nothing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Called each frame with the real (unscaled) frame time.
    virtual void Advance(double realSeconds) = 0;
    virtual bool IsSilent() const = 0;
};

} // namespace engine
