#pragma once

#include "engine/time/DateTime.h"

namespace engine {

// Every reading of the wall clock goes through here. On the system clock it reads the
// system's time and time zone; from a start moment (headless) it reads that moment plus
// the frame loop's real time since start, in time zone UTC, so a seeded run repeats.
class LocalClock {
public:
    static DateTime UtcNow();
    static DateTime Now();

    static void UseSystemClock();
    static void UseStartMoment(DateTime startUtc);
};

} // namespace engine
