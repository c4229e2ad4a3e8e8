/*
 * Holds one process-wide output pointer with a silent fallback, and on a switch copies the mixer
 * settings across before raising the event.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioOutput.h"

namespace engine {

namespace {

AudioOutput*& Registered()
{
    static AudioOutput* registered = nullptr;
    return registered;
}

// Never destroyed, so no voice can outlive it, whatever the order of exit.
AudioOutput& StandIn()
{
    static auto* standIn = new AudioOutput(AudioOutput::Kind::Silent);
    return *standIn;
}

} // namespace

void AudioSystem::SetOutput(AudioOutput* output)
{
    if (output == Registered()) {
        return;
    }
    AudioMixer& previous = Output().Mixer();
    Registered() = output;
    AudioMixer& current = Output().Mixer();
    current.SetMasterVolume(previous.MasterVolume());
    current.SetPaused(previous.IsPaused());
    OutputChanged().Raise();
}

AudioOutput& AudioSystem::Output()
{
    return Registered() ? *Registered() : StandIn();
}

Event<>& AudioSystem::OutputChanged()
{
    static auto* event = new Event<>();
    return *event;
}

} // namespace engine
