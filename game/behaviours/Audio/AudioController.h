#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"

namespace Utilities {

// Restarts its own audio source at the volume it was created with, or fades it out.
class AudioController : public engine::Behaviour {
public:
    // Stops a stored fade first.
    void Replay();
    // A fade already running is not stopped: both write the volume until each ends.
    void FadeOut();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::AudioSource> _audioSource;
    float _fadeOutDuration = 0.3f;
    engine::RoutineHandle _audioCoroutine;
    float _defaultVolume = 1.0f;
};

} // namespace Utilities
