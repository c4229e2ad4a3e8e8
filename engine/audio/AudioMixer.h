#pragma once

#include "engine/audio/MixerVoice.h"

#include <list>
#include <mutex>
#include <span>

namespace engine {

class AudioVoice;

// Mixes every voice into interleaved stereo float at the output rate. Mix runs on whichever
// thread drives the output (SDL's audio thread, or the main thread when silent); everything
// else is called from the main thread. One mutex, held for a command or for one mix block,
// keeps what the main thread reads (is playing, time) consistent with what is heard.
// The mixer must outlive the voices it created.
class AudioMixer {
public:
    static constexpr int DefaultFrequency = 48000;

    explicit AudioMixer(int outputFrequency = DefaultFrequency);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioVoice CreateVoice();
    // The voices alive now.
    int VoiceCount() const;

    // The listener.
    void SetMasterVolume(float volume);
    float MasterVolume() const;
    // Pausing holds every voice where it is; voices keep reporting that they play.
    void SetPaused(bool paused);
    bool IsPaused() const;

    void SetOutputFrequency(int frequency);
    int OutputFrequency() const;

    // Overwrites `out` (left, right, left, ...) with the next block of the mix.
    void Mix(std::span<float> out);

private:
    friend class AudioVoice;
    using VoiceSlot = std::list<MixerVoice>::iterator;

    void DestroyVoice(VoiceSlot voice);

    mutable std::mutex mutex_;
    std::list<MixerVoice> voices_;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
    int outputFrequency_;
};

} // namespace engine
