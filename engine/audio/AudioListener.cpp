/*
 * Forwards the game's master volume and pause to the mixer of AudioSystem's output. Nothing is
 * stored here, and the output is looked up on each call.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::Volume() { return AudioSystem::Output().Mixer().MasterVolume(); }

void AudioListener::SetVolume(float volume) { AudioSystem::Output().Mixer().SetMasterVolume(volume); }

bool AudioListener::IsPaused() { return AudioSystem::Output().Mixer().IsPaused(); }

void AudioListener::SetPaused(bool paused) { AudioSystem::Output().Mixer().SetPaused(paused); }

} // namespace engine
