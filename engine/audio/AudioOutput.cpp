/*
 * Owns the mixer and the backend that drains it, and falls back to a silent backend when no device
 * opens.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

#include <cstdio>
#include <string>

namespace engine {

namespace {

void ReportAudioProblem(const std::string& message)
{
    std::fprintf(stderr, "audio: %s\n", message.c_str());
}

} // namespace

// OpenBackend uses kind_ and mixer_, so both must stay declared before backend_.
AudioOutput::AudioOutput(Kind kind) : kind_(kind), backend_(OpenBackend()) {}

void AudioOutput::Advance(double realSeconds)
{
    backend_->Advance(realSeconds);
}

void AudioOutput::Reset()
{
    // Closed first, since the assignment alone would open the new backend while the old one still
    // held the device.
    backend_.reset();
    backend_ = OpenBackend();
}

std::unique_ptr<AudioBackend> AudioOutput::OpenBackend()
{
    if (kind_ == Kind::Device) {
        std::string error;
        if (auto device = SdlAudioBackend::Open(mixer_, error)) {
            return device;
        }
        ReportAudioProblem("no audio device (" + error + "); running silent");
    }
    return std::make_unique<SilentAudioBackend>(mixer_);
}

} // namespace engine
