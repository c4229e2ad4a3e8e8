#pragma once

#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/behaviours/PlayableUtilities/AudioController.h"
#include "game/behaviours/PlayableUtilities/AudioManagerAudioName.h"
#include "game/utilities/RingBuffer.h"

namespace PlayableUtilities {

// Plays named sounds from the controllers among its direct children, taking turns among the
// controllers of one name.
class AudioManager : public engine::Behaviour {
public:
    using AudioName = AudioManagerAudioName;

    // The first live manager set stays; the component does not set itself.
    static AudioManager* Instance() { return instance.Get(); }
    static void SetInstance(AudioManager* value);

    // The next controller of that name; a ProgrammingError for a name without controllers.
    AudioController* TryGetAudioController(AudioName name);
    void Play(AudioName name);

protected:
    void Awake() override;

private:
    static inline engine::Ref<AudioManager> instance;

    std::map<AudioName, Utilities::RingBuffer<engine::Ref<AudioController>>> audioControllerBuffers;
};

} // namespace PlayableUtilities
