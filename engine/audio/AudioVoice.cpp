/*
 * Forwards playback calls to one MixerVoice that lives in the mixer's list. Setters, getters and
 * transport calls go through WithVoice, which checks that the handle still owns a voice, takes the
 * mixer's mutex and runs a small lambda on the voice. A non-null mixer_ marks ownership: a move
 * nulls it in the source, and Release destroys the voice only while it is set. The clip itself
 * stays on this side, so its PCM can be fetched again at each Play.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/ProgrammingError.h"

#include <mutex>
#include <utility>

namespace engine {

AudioVoice::AudioVoice(AudioMixer& mixer, std::list<MixerVoice>::iterator voice) : mixer_(&mixer), voice_(voice) {}

// The source keeps its copy of the iterator, but its null mixer_ stops it from using or destroying
// the voice.
AudioVoice::AudioVoice(AudioVoice&& other) noexcept
    : mixer_(std::exchange(other.mixer_, nullptr)), voice_(other.voice_), clip_(std::move(other.clip_))
{
}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept
{
    if (this != &other) {
        // The voice held so far must go first: once voice_ is overwritten, nothing here could
        // remove it from the mixer. The self check keeps an assignment to itself from destroying
        // its own voice.
        Release();
        mixer_ = std::exchange(other.mixer_, nullptr);
        voice_ = other.voice_;
        clip_ = std::move(other.clip_);
    }
    return *this;
}

AudioVoice::~AudioVoice()
{
    Release();
}

void AudioVoice::Release()
{
    if (mixer_) {
        mixer_->DestroyVoice(voice_);
        mixer_ = nullptr;
    }
}

template <typename Action>
auto AudioVoice::WithVoice(Action&& action) const
{
    if (!mixer_) {
        throw ProgrammingError("an audio voice was used after being moved from");
    }
    // Held for the whole action. The plain auto return type hands results back by value, so no
    // reference into the voice outlives the lock.
    const std::scoped_lock lock(mixer_->mutex_);
    return action(*voice_);
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip)
{
    clip_ = std::move(clip);
    // The PCM is fetched while the lambda is built, before WithVoice takes the lock. No clip is
    // passed on as null.
    WithVoice([pcm = clip_ ? clip_->Pcm() : nullptr](MixerVoice& voice) { voice.SetClip(pcm); });
}

void AudioVoice::SetVolume(float volume)
{
    WithVoice([volume](MixerVoice& voice) { voice.SetVolume(volume); });
}

float AudioVoice::Volume() const
{
    return WithVoice([](const MixerVoice& voice) { return voice.Volume(); });
}

void AudioVoice::SetPitch(float pitch)
{
    WithVoice([pitch](MixerVoice& voice) { voice.SetPitch(pitch); });
}

float AudioVoice::Pitch() const
{
    return WithVoice([](const MixerVoice& voice) { return voice.Pitch(); });
}

void AudioVoice::SetLoop(bool loop)
{
    WithVoice([loop](MixerVoice& voice) { voice.SetLoop(loop); });
}

bool AudioVoice::Loop() const
{
    return WithVoice([](const MixerVoice& voice) { return voice.Loop(); });
}

void AudioVoice::SetMute(bool mute)
{
    WithVoice([mute](MixerVoice& voice) { voice.SetMute(mute); });
}

bool AudioVoice::Mute() const
{
    return WithVoice([](const MixerVoice& voice) { return voice.Mute(); });
}

void AudioVoice::Play()
{
    // The clip may have finished loading since it was set.
    WithVoice([pcm = clip_ ? clip_->Pcm() : nullptr](MixerVoice& voice) { voice.Play(pcm); });
}

void AudioVoice::PlayOneShot(const AudioClip& clip, float volumeScale)
{
    // clip_ is left alone. If the PCM is null, MixerVoice drops the shot instead of queueing it
    // for later.
    WithVoice([pcm = clip.Pcm(), volumeScale](MixerVoice& voice) { voice.PlayOneShot(pcm, volumeScale); });
}

void AudioVoice::Stop()
{
    WithVoice([](MixerVoice& voice) { voice.Stop(); });
}

void AudioVoice::Pause()
{
    WithVoice([](MixerVoice& voice) { voice.Pause(); });
}

void AudioVoice::UnPause()
{
    WithVoice([](MixerVoice& voice) { voice.UnPause(); });
}

bool AudioVoice::IsPlaying() const
{
    return WithVoice([](const MixerVoice& voice) { return voice.IsPlaying(); });
}

double AudioVoice::Time() const
{
    return WithVoice([](const MixerVoice& voice) { return voice.Time(); });
}

void AudioVoice::SetTime(double seconds)
{
    WithVoice([seconds](MixerVoice& voice) { voice.SetTime(seconds); });
}

} // namespace engine
