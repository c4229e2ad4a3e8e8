#pragma once

#include "engine/audio/ClipCursor.h"
#include "engine/audio/PcmAudio.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

// The mixer's state of one source: its clip and settings, the main playback and the one-shots
// fired from it. Not thread-safe; the mixer guards it.
class MixerVoice {
public:
    // Stops whatever was playing.
    void SetClip(std::shared_ptr<const PcmAudio> pcm);
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool Mute() const { return mute_; }

    // Restarts from the beginning with `pcm` as the clip (null plays nothing).
    void Play(std::shared_ptr<const PcmAudio> pcm);
    // One-shots take the voice's volume, pitch, mute and pause, never loop, and end on Stop.
    void PlayOneShot(std::shared_ptr<const PcmAudio> pcm, float volumeScale);
    void Stop();
    void Pause() { paused_ = true; }
    void UnPause() { paused_ = false; }
    // The main playback only; false while paused.
    bool IsPlaying() const { return playing_ && !paused_; }
    double Time() const;
    void SetTime(double seconds);

    void RenderInto(std::span<float> out, int outputFrequency, float listenerVolume);

private:
    struct OneShot {
        std::shared_ptr<const PcmAudio> pcm;
        float volumeScale;
        ClipCursor cursor;
    };

    double Step(const PcmAudio& pcm, int outputFrequency) const;

    std::shared_ptr<const PcmAudio> pcm_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    ClipCursor main_;
    std::vector<OneShot> oneShots_;
};

} // namespace engine
