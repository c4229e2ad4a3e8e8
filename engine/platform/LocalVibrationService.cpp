/*
 * Counts each request instead of vibrating; the timed overload has its own count, "VibrateFor",
 * and adds to the total.
 */
#include "engine/platform/LocalVibrationService.h"

namespace engine {

void LocalVibrationService::Vibrate(std::int64_t milliseconds)
{
    counter_.Count("VibrateFor");
    totalMilliseconds_ += milliseconds;
}

void LocalVibrationService::Vibrate()
{
    counter_.Count("Vibrate");
}

void LocalVibrationService::HandheldVibrate()
{
    counter_.Count("HandheldVibrate");
}

} // namespace engine
