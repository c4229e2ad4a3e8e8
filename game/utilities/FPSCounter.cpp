#include "game/utilities/FPSCounter.h"

#include <cmath>

#include "engine/time/Time.h"

namespace Utilities {

using engine::Time;

void FPSCounter::Start()
{
    timeleft = updateInterval;
}

void FPSCounter::Update()
{
    const float delta = Time::DeltaTime();
    // A frame without scaled time (time scale 0) measures no rate, and its 0 / 0 would
    // turn the whole interval's average into NaN.
    if (delta == 0.0f) {
        return;
    }
    timeleft -= delta;
    // The time scale over the scaled delta is one over the real frame time.
    accum += Time::TimeScale() / delta;
    ++frames;
    if (timeleft <= 0.0f) {
        fps = accum / static_cast<float>(frames);
        accum = 0.0f;
        frames = 0;
        timeleft = updateInterval;
    }
    fpsInt = static_cast<int>(std::floor(fps));
}

} // namespace Utilities
