#pragma once

#include <memory>

#include "game/utilities/Timer.h"

namespace Game {

// A started timer that sums unscaled frame time, so it runs while the time scale is 0.
inline std::unique_ptr<Utilities::Timer> StartUnscaledTimer(float duration)
{
    auto timer = std::make_unique<Utilities::Timer>(duration);
    timer->SetAccMode(true);
    timer->SetUseUnscaledTime(true);
    timer->Start();
    return timer;
}

} // namespace Game
