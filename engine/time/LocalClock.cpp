/*
 * Gives the current UTC and local time from one of two sources, picked by a shared optional. While
 * it is empty the system clock is read; otherwise the frame loop's real time is added to the
 * moment it holds.
 */
#include "engine/time/LocalClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

std::optional<DateTime>& StartMoment()
{
    static std::optional<DateTime> start;
    return start;
}

std::int64_t SystemUtcTicks()
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
    return kUnixEpochTicks +
           std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemLocalTicks(std::int64_t utcTicks)
{
    const std::time_t seconds = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / DateTime::kTicksPerSecond);
    const std::tm* local = std::localtime(&seconds);
    if (local == nullptr) {
        return utcTicks;
    }
    // tm_sec can be 60 on a leap second, which FromCivil would refuse.
    const DateTime wall = DateTime::FromCivil(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_hour,
                                              local->tm_min, std::min(local->tm_sec, 59));
    // localtime works in whole seconds, so the fraction is added back from the UTC ticks.
    return wall.Ticks() + utcTicks % DateTime::kTicksPerSecond;
}

} // namespace

DateTime LocalClock::UtcNow()
{
    if (const std::optional<DateTime>& start = StartMoment()) {
        // Counted from the loop's start, not from the UseStartMoment call: 1.5 s adds 15,000,000
        // ticks.
        const double elapsed = Time::RealTimeSinceStartAsDouble() * static_cast<double>(DateTime::kTicksPerSecond);
        return DateTime(start->Ticks() + std::llround(elapsed));
    }
    return DateTime(SystemUtcTicks());
}

DateTime LocalClock::Now()
{
    const DateTime utc = UtcNow();
    if (StartMoment()) {
        // The ticks equal UtcNow's, but the two values compare unequal because the kind differs.
        return DateTime(utc.Ticks(), DateTimeKind::Local);
    }
    return DateTime(SystemLocalTicks(utc.Ticks()), DateTimeKind::Local);
}

void LocalClock::UseSystemClock() { StartMoment().reset(); }

void LocalClock::UseStartMoment(DateTime startUtc) { StartMoment() = startUtc; }

} // namespace engine
