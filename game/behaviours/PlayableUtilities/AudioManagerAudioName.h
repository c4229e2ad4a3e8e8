#pragma once

#include "engine/core/EnumNames.h"

namespace PlayableUtilities {

// The sound names of the pooled player; known as AudioManager::AudioName.
enum class AudioManagerAudioName { PistolShoot = 0 };

} // namespace PlayableUtilities

template <>
struct engine::EnumNames<PlayableUtilities::AudioManagerAudioName> {
    static constexpr engine::EnumName<PlayableUtilities::AudioManagerAudioName> table[] = {
        {PlayableUtilities::AudioManagerAudioName::PistolShoot, "PistolShoot"},
    };
};
