#pragma once

#include <utility>

#include "game/behaviours/Audio/AudioUtilities.h"

namespace PlayableUtilities {

// The playable edition's audio helpers; the fade is the scene behaviours' own.
class AudioUtilities {
public:
    using Interpolation = Utilities::AudioUtilities::Interpolation;

    static engine::Routine FadeOut(engine::Ref<engine::AudioSource> audioSource, float duration,
                                   Interpolation interpolate)
    {
        return Utilities::AudioUtilities::FadeOut(std::move(audioSource), duration, std::move(interpolate));
    }
};

} // namespace PlayableUtilities
