#pragma once

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Utilities {

class AudioUtilities {
public:
    // (from, to, t) -> the value at t.
    using Interpolation = std::function<float(float, float, float)>;

    // A routine for the caller to start: the volume falls to 0 over a number of frames fixed at
    // its start (the duration over the scaled frame delta), then the source is paused. At time
    // scale 0 that number is infinite and the fade holds at the start volume.
    static engine::Routine FadeOut(engine::Ref<engine::AudioSource> audioSource, float duration,
                                   Interpolation interpolate);
};

} // namespace Utilities
