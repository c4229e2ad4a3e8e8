#pragma once

#include <limits>

#include "game/utilities/FlagWatcher/FlagWatcher.h"

namespace Utilities {

// A rising-edge watcher of a delayed value: the value turns true once the input has been
// held true for longer than the duration on the scaled frame clock, and false as soon as
// it is released.
class DelayFlagWatcher : public FlagWatcher {
public:
    explicit DelayFlagWatcher(float duration) : FlagWatcher(false, true), _duration(duration) {}

    // The plain rule, without the delay.
    using FlagWatcher::Watch;
    // A duration of 0 or below keeps the stored one.
    void Watch(bool newFlag, float duration);

private:
    float _duration;
    float _startTime = -std::numeric_limits<float>::infinity();
};

} // namespace Utilities
