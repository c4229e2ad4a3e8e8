/*
 * Groups the child controllers by sound name at Awake, then plays whichever one is next in that
 * name's buffer. Children added later or nested deeper are not picked up.
 */
#include "game/behaviours/PlayableUtilities/AudioManager.h"

#include "engine/core/ProgrammingError.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace PlayableUtilities {

// A null is ignored, so this cannot clear the instance; a new manager is accepted once the old one
// is gone.
void AudioManager::SetInstance(AudioManager* value)
{
    if (!instance.IsAlive() && value != nullptr) {
        instance = value;
    }
}

void AudioManager::Awake()
{
    const engine::Transform* transform = GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        AudioController* controller = transform->GetChild(i)->GetComponent<AudioController>();
        if (controller == nullptr) {
            continue;
        }
        audioControllerBuffers[controller->AudioName()].AddItem(controller);
    }
}

AudioController* AudioManager::TryGetAudioController(AudioName name)
{
    const auto buffer = audioControllerBuffers.find(name);
    if (buffer == audioControllerBuffers.end()) {
        throw engine::ProgrammingError("has not audio controller.");
    }
    return buffer->second.GetItem().Get();
}

void AudioManager::Play(AudioName name)
{
    // A controller may have been destroyed since Awake; its turn then passes in silence.
    if (AudioController* controller = TryGetAudioController(name)) {
        controller->Play();
    }
}

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::AudioManager);
