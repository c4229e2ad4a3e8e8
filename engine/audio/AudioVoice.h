#pragma once

#include "engine/audio/MixerVoice.h"

#include <list>
#include <memory>

namespace engine {

class AudioClip;
class AudioMixer;

// The main thread's handle to one voice of the mixer; destroying it removes the voice.
// Every call takes the mixer's lock briefly.
class AudioVoice {
public:
    AudioVoice(AudioVoice&& other) noexcept;
    AudioVoice& operator=(AudioVoice&& other) noexcept;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;
    ~AudioVoice();

    // Stops the voice. A clip that is not loaded yet plays once it is, from the next Play.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

    // Linear, 0..1.
    void SetVolume(float volume);
    float Volume() const;
    // Playback rate: 1 is normal, 2 is twice as fast (and an octave up); 0 holds.
    void SetPitch(float pitch);
    float Pitch() const;
    void SetLoop(bool loop);
    bool Loop() const;
    void SetMute(bool mute);
    bool Mute() const;

    void Play();
    // Fire and forget, alongside the main clip, at the voice's volume times `volumeScale` (0..1).
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    // Seconds into the clip.
    double Time() const;
    void SetTime(double seconds);

private:
    friend class AudioMixer;
    AudioVoice(AudioMixer& mixer, std::list<MixerVoice>::iterator voice);

    template <typename Action>
    auto WithVoice(Action&& action) const;
    void Release();

    AudioMixer* mixer_;
    std::list<MixerVoice>::iterator voice_;
    std::shared_ptr<const AudioClip> clip_;
};

} // namespace engine
