#pragma once

#include "engine/audio/AudioVoice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <memory>
#include <optional>

namespace engine {

class AudioClip;

// Plays a clip, in 2D, on a voice of AudioSystem's output, made on first use and released
// with the component. Playback runs on real time, whatever the time scale; a non-looping
// clip stops by itself at its end. Disabling the component stops it, and it only plays
// while active and enabled.
class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Linear, 0..1.
    float Volume() const;
    void SetVolume(float volume);
    // 1 is normal speed, 2 twice as fast (an octave up); 0 holds.
    float Pitch() const;
    void SetPitch(float pitch);
    bool Loop() const;
    void SetLoop(bool loop);
    // A muted source goes on playing unheard.
    bool Mute() const;
    void SetMute(bool mute);
    // Plays the clip each time the component is enabled, the first time right after Awake.
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    // From the start of the clip.
    void Play();
    // Alongside the clip, at the source's volume times volumeScale; a null clip plays nothing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // False while paused.
    bool IsPlaying() const;
    // The play position in seconds.
    float Time() const;
    void SetTime(float seconds);

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioVoice& Voice() const;
    void MoveVoiceToCurrentOutput() const;
    // A new voice takes the settings, which templates and clones write straight.
    void ApplySettings(AudioVoice& voice) const;

    std::shared_ptr<AudioClip> clip_;
    bool playOnAwake_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    mutable std::optional<AudioVoice> voice_;
    mutable Event<>::Token outputChangedToken_ = 0;
};

} // namespace engine
