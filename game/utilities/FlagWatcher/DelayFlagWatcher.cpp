/*
 * Stamps the time a hold begins and feeds the base watcher the delayed value.
 */
#include "game/utilities/FlagWatcher/DelayFlagWatcher.h"

#include "engine/time/Time.h"

namespace Utilities {

void DelayFlagWatcher::Watch(bool newFlag, float duration)
{
    if (duration > 0.0f) {
        _duration = duration;
    }
    bool delayed = false;
    if (!newFlag) {
        _startTime = -std::numeric_limits<float>::infinity();
    } else {
        const float now = engine::Time::FrameTime();
        // Negative means no hold is running. With a duration of 1, a hold begun at 5 counts after
        // 6.
        if (_startTime < 0.0f) {
            _startTime = now;
        }
        delayed = now - _startTime > _duration;
    }
    FlagWatcher::Watch(delayed);
}

} // namespace Utilities
