/*
 * Connects a component to a mixer voice that is created when first needed. The settings live
 * twice: in the fields, which Fields exposes to templates and clones, and in the voice, which is
 * what sounds. Setters write both, and ApplySettings copies the fields into a new voice. The voice
 * and the subscription to output changes are made together.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

#include <utility>

namespace engine {

AudioSource::~AudioSource()
{
    // A voice means there is a subscription, whose callback captures this, so it must be removed
    // before the object goes.
    if (voice_) {
        AudioSystem::OutputChanged().Unsubscribe(outputChangedToken_);
    }
}

AudioVoice& AudioSource::Voice() const
{
    if (!voice_) {
        voice_.emplace(AudioSystem::Output().Mixer().CreateVoice());
        // Values written through Fields before any voice existed reach the mixer here.
        ApplySettings(*voice_);
        // Not bound to this as owner: a source destroyed but not yet freed still holds its
        // voice, which must move too.
        outputChangedToken_ = AudioSystem::OutputChanged().Subscribe([this] { MoveVoiceToCurrentOutput(); });
    }
    return *voice_;
}

void AudioSource::MoveVoiceToCurrentOutput() const
{
    AudioVoice moved = AudioSystem::Output().Mixer().CreateVoice();
    moved.SetClip(voice_->Clip());
    moved.SetVolume(voice_->Volume());
    moved.SetPitch(voice_->Pitch());
    moved.SetLoop(voice_->Loop());
    moved.SetMute(voice_->Mute());
    *voice_ = std::move(moved);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    // The clip is kept here as well, so Clip() can answer without creating a voice.
    clip_ = std::move(clip);
    Voice().SetClip(clip_);
}

float AudioSource::Volume() const { return Voice().Volume(); }
void AudioSource::SetVolume(float volume)
{
    volume_ = volume;
    Voice().SetVolume(volume);
}
float AudioSource::Pitch() const { return Voice().Pitch(); }
void AudioSource::SetPitch(float pitch)
{
    pitch_ = pitch;
    Voice().SetPitch(pitch);
}
bool AudioSource::Loop() const { return Voice().Loop(); }
void AudioSource::SetLoop(bool loop)
{
    loop_ = loop;
    Voice().SetLoop(loop);
}
bool AudioSource::Mute() const { return Voice().Mute(); }
void AudioSource::SetMute(bool mute)
{
    mute_ = mute;
    Voice().SetMute(mute);
}

void AudioSource::Play()
{
    // Ignored, not postponed, while the component is inactive or disabled.
    if (IsActiveAndEnabled()) {
        Voice().Play();
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale)
{
    // The clip is dereferenced below, so null has to be ruled out first.
    if (clip && IsActiveAndEnabled()) {
        Voice().PlayOneShot(*clip, volumeScale);
    }
}

void AudioSource::Stop() { Voice().Stop(); }
void AudioSource::Pause() { Voice().Pause(); }
void AudioSource::UnPause() { Voice().UnPause(); }
bool AudioSource::IsPlaying() const { return Voice().IsPlaying(); }
float AudioSource::Time() const { return static_cast<float>(Voice().Time()); }
void AudioSource::SetTime(float seconds) { Voice().SetTime(seconds); }

void AudioSource::OnEnable()
{
    if (playOnAwake_) {
        Play();
    }
}

void AudioSource::OnDisable()
{
    // Looks at voice_ directly, because Voice() would create a voice just to stop it.
    if (voice_) {
        voice_->Stop();
    }
}

void AudioSource::Fields(FieldVisitor& v)
{
    // The visitor gets the fields themselves and bypasses the setters, so visiting creates no
    // voice.
    v.Field("clip", clip_);
    v.Field("volume", volume_);
    v.Field("pitch", pitch_);
    v.Field("loop", loop_);
    v.Field("mute", mute_);
    v.Field("playOnAwake", playOnAwake_);
}

void AudioSource::ApplySettings(AudioVoice& voice) const
{
    voice.SetClip(clip_);
    voice.SetVolume(volume_);
    voice.SetPitch(pitch_);
    voice.SetLoop(loop_);
    voice.SetMute(mute_);
}

} // namespace engine

PENMARROW_REGISTER_COMPONENT(engine::AudioSource);
