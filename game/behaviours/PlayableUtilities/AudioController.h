#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/behaviours/PlayableUtilities/AudioManagerAudioName.h"

namespace engine {
class AudioSource;
}

namespace PlayableUtilities {

// One named sound: the audio source on its own object, replayed from the start at the volume
// it had when created.
class AudioController : public engine::Behaviour {
public:
    void Play();

    AudioManagerAudioName AudioName() const { return _audioName; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    AudioManagerAudioName _audioName = AudioManagerAudioName::PistolShoot;
    float _defaultVolume = 1.0f;
    engine::Ref<engine::AudioSource> _audioSource;
};

} // namespace PlayableUtilities
