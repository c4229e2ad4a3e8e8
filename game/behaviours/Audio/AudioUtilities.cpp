#include "game/behaviours/Audio/AudioUtilities.h"

#include <cmath>

#include "engine/routine/Wait.h"
#include "engine/time/Time.h"

namespace Utilities {

engine::Routine AudioUtilities::FadeOut(engine::Ref<engine::AudioSource> audioSource, float duration,
                                        Interpolation interpolate)
{
    if (!audioSource) {
        co_return;
    }
    const float startVolume = audioSource->Volume();
    // A float on purpose: infinite at time scale 0 (the fade never ends) and NaN when the
    // duration is 0 too, which fails the loop test and ends the fade at once.
    const float frameCount = std::floor(duration / engine::Time::DeltaTime());
    float k = 0.0f;
    while (k <= frameCount) {
        k += 1.0f;
        audioSource->SetVolume(interpolate(startVolume, 0.0f, k / frameCount));
        co_await engine::NextFrame();
        if (!audioSource) {
            co_return;
        }
    }
    audioSource->SetVolume(0.0f);
    audioSource->Pause();
}

} // namespace Utilities
