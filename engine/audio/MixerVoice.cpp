/*
 * Keeps the playback state of one voice and adds its sound to a stereo buffer. The main clip and
 * each one-shot have their own cursor but share the voice's gain and pitch. playing_ is true only
 * while pcm_ is set, which RenderInto relies on when it dereferences the clip.
 */
#include "engine/audio/MixerVoice.h"

#include <algorithm>

namespace engine {

namespace {

// Far beyond any musical use; it keeps the read step finite.
constexpr float MaxPitch = 16.0f;

// NaN becomes 0 too.
float ClampToUnit(float value)
{
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

} // namespace

void MixerVoice::SetClip(std::shared_ptr<const PcmAudio> pcm)
{
    // Comes before the swap so that playing_ is never left true with a null clip. It also ends
    // running one-shots.
    Stop();
    pcm_ = std::move(pcm);
}

void MixerVoice::SetVolume(float volume)
{
    volume_ = ClampToUnit(volume);
}

void MixerVoice::SetPitch(float pitch)
{
    // Playing backwards is not supported; 0 holds the position.
    pitch_ = pitch > 0.0f ? std::min(pitch, MaxPitch) : 0.0f;
}

void MixerVoice::Play(std::shared_ptr<const PcmAudio> pcm)
{
    // One-shots already running carry on; only the main playback restarts.
    pcm_ = std::move(pcm);
    main_.SetPosition(0.0);
    playing_ = pcm_ != nullptr;
    paused_ = false;
}

void MixerVoice::PlayOneShot(std::shared_ptr<const PcmAudio> pcm, float volumeScale)
{
    if (pcm) {
        oneShots_.push_back({std::move(pcm), ClampToUnit(volumeScale), ClipCursor{}});
    }
}

void MixerVoice::Stop()
{
    playing_ = false;
    paused_ = false;
    main_.SetPosition(0.0);
    oneShots_.clear();
}

double MixerVoice::Time() const
{
    return pcm_ ? main_.Position() / pcm_->frequency : 0.0;
}

void MixerVoice::SetTime(double seconds)
{
    if (!pcm_) {
        return;
    }
    const double frames = seconds > 0.0 ? seconds * pcm_->frequency : 0.0;
    // A time past the end is held at the frame count, where the next render ends the clip or, when
    // looping, wraps it to 0.
    main_.SetPosition(std::min(frames, static_cast<double>(pcm_->Frames())));
}

void MixerVoice::RenderInto(std::span<float> out, int outputFrequency, float listenerVolume)
{
    if (paused_) {
        return;
    }
    // A muted voice still advances, so it is in the right place when unmuted.
    const float gain = mute_ ? 0.0f : volume_ * listenerVolume;
    // A clip that runs out is rewound, so Time() reads 0 afterwards.
    if (playing_ && !main_.RenderInto(*pcm_, out, Step(*pcm_, outputFrequency), gain, loop_)) {
        playing_ = false;
        main_.SetPosition(0.0);
    }
    // Runs even when the main clip is not playing, and drops each shot once its clip runs out.
    std::erase_if(oneShots_, [&](OneShot& shot) {
        return !shot.cursor.RenderInto(*shot.pcm, out, Step(*shot.pcm, outputFrequency), gain * shot.volumeScale, false);
    });
}

double MixerVoice::Step(const PcmAudio& pcm, int outputFrequency) const
{
    // A 22050 Hz clip at pitch 2 on a 44100 Hz output advances 1 clip frame per output frame.
    return static_cast<double>(pitch_) * pcm.frequency / outputFrequency;
}

} // namespace engine
