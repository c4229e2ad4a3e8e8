/*
 * Checks that a clock given a start moment follows the frame loop's real time and can be put back
 * on the system clock.
 */
#include "engine/time/LocalClock.h"

#include <gtest/gtest.h>

#include "engine/time/FrameLoop.h"

using engine::DateTime;
using engine::LocalClock;

TEST(LocalClock, FromAStartMomentAdvancesWithRealTimeSinceStartInUtc)
{
    const DateTime start = DateTime::FromCivil(2026, 1, 1);
    LocalClock::UseStartMoment(start);
    engine::FrameLoop loop;
    EXPECT_EQ(start, LocalClock::UtcNow());
    for (int frame = 1; frame <= 90; ++frame) {
        loop.RunFrame(1.0 / 60.0, frame / 60.0);
    }
    // 90 frames of 1/60 s make 1.5 s, written as 15 / 10 to stay in integers.
    const std::int64_t expected = start.Ticks() + 15 * DateTime::kTicksPerSecond / 10;
    EXPECT_EQ(expected, LocalClock::UtcNow().Ticks());
    EXPECT_EQ(expected, LocalClock::Now().Ticks());
    EXPECT_EQ(engine::DateTimeKind::Local, LocalClock::Now().Kind());
    // The start moment outlives this test, so the system clock is restored for those that follow.
    LocalClock::UseSystemClock();
    EXPECT_GE(LocalClock::UtcNow().Year(), 2024);
}
