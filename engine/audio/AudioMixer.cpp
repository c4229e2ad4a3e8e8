/*
 * Keeps the list of voices and sums them into output blocks. Each method takes the same mutex, so
 * a command falls between two blocks and never inside one.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioVoice.h"

#include <algorithm>

namespace engine {

AudioMixer::AudioMixer(int outputFrequency) : outputFrequency_(outputFrequency) {}

AudioVoice AudioMixer::CreateVoice()
{
    const std::scoped_lock lock(mutex_);
    // The voice's handle is a list iterator, which stays valid while other voices come and go; a
    // vector would break it on growth.
    return AudioVoice(*this, voices_.emplace(voices_.end()));
}

int AudioMixer::VoiceCount() const
{
    const std::scoped_lock lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::DestroyVoice(VoiceSlot voice)
{
    const std::scoped_lock lock(mutex_);
    voices_.erase(voice);
}

void AudioMixer::SetMasterVolume(float volume)
{
    const std::scoped_lock lock(mutex_);
    // Written so that NaN fails the comparison and gives 0; 1.5 becomes 1.
    masterVolume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

float AudioMixer::MasterVolume() const
{
    const std::scoped_lock lock(mutex_);
    return masterVolume_;
}

void AudioMixer::SetPaused(bool paused)
{
    const std::scoped_lock lock(mutex_);
    paused_ = paused;
}

bool AudioMixer::IsPaused() const
{
    const std::scoped_lock lock(mutex_);
    return paused_;
}

void AudioMixer::SetOutputFrequency(int frequency)
{
    const std::scoped_lock lock(mutex_);
    outputFrequency_ = frequency;
}

int AudioMixer::OutputFrequency() const
{
    const std::scoped_lock lock(mutex_);
    return outputFrequency_;
}

void AudioMixer::Mix(std::span<float> out)
{
    // Cleared before the pause check, so a paused mixer delivers silence and not old buffer
    // contents.
    std::fill(out.begin(), out.end(), 0.0f);
    const std::scoped_lock lock(mutex_);
    if (paused_) {
        return;
    }
    for (MixerVoice& voice : voices_) {
        voice.RenderInto(out, outputFrequency_, masterVolume_);
    }
    for (float& sample : out) {
        // Voices added together can pass full scale: 0.7 and 0.6 make 1.3, cut to 1.
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

} // namespace engine
