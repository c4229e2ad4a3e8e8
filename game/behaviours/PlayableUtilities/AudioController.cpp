/*
 * Finds its audio source at Awake, remembers that source's volume and restores it on each replay.
 */
#include "game/behaviours/PlayableUtilities/AudioController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/LoggerProxy.h"

namespace PlayableUtilities {

void AudioController::Awake()
{
    _audioSource = GetComponent<engine::AudioSource>();
    if (const engine::AudioSource* source = _audioSource.Get()) {
        _defaultVolume = source->Volume();
    } else {
        Utilities::LoggerProxy::LogError("[AudioController.Awake] " + Name() + ": _audioSource is not found");
    }
}

void AudioController::Play()
{
    engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr) {
        return;
    }
    // Time and volume are both reset before playing, so a sound cut short or faded earlier starts
    // from the beginning at its first volume.
    source->SetTime(0.0f);
    source->SetVolume(_defaultVolume);
    source->Play();
}

// Only the name is visited; the source is looked up at Awake.
void AudioController::Fields(engine::FieldVisitor& v) { v.Field("_audioName", _audioName); }

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::AudioController);
