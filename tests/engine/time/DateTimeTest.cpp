/*
 * Pins down the tick scale of DateTime and the ISO 8601 texts it accepts. The first test turns
 * civil dates into ticks and back, out to both ends of the range; the second measures parsed
 * moments from a new year built the same way. Bad input is met in two ways: constructing a moment
 * throws ProgrammingError, while parsing text returns an empty optional.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include "engine/core/ProgrammingError.h"

using engine::DateTime;

TEST(DateTime, CountsTicksOf100NanosecondsSinceYearOne)
{
    EXPECT_EQ(0, DateTime::FromCivil(1, 1, 1).Ticks());
    EXPECT_EQ(621'355'968'000'000'000, DateTime::FromCivil(1970, 1, 1).Ticks());
    EXPECT_EQ(639'028'224'000'000'000, DateTime::FromCivil(2026, 1, 1).Ticks());
    const DateTime leapDay = DateTime::FromCivil(2024, 2, 29, 12, 30, 15);
    EXPECT_EQ(638'448'066'150'000'000, leapDay.Ticks());
    EXPECT_EQ(2024, leapDay.Year());
    EXPECT_EQ(2, leapDay.Month());
    EXPECT_EQ(29, leapDay.Day());
    EXPECT_EQ(12, leapDay.Hour());
    EXPECT_EQ(30, leapDay.Minute());
    EXPECT_EQ(15, leapDay.Second());
    const DateTime last(DateTime::kMaxTicks);
    EXPECT_EQ(9999, last.Year());
    EXPECT_EQ(12, last.Month());
    EXPECT_EQ(31, last.Day());
    EXPECT_EQ(999, last.Millisecond());
    EXPECT_THROW(DateTime::FromCivil(2025, 2, 29), engine::ProgrammingError);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1), engine::ProgrammingError);
}

TEST(DateTime, ParsesIsoMomentsWithAZoneIntoUtc)
{
    struct Case {
        const char* text;
        // Counted in ticks of 100 ns, so 1.5 seconds is 15,000,000.
        std::int64_t ticksAfterNewYear2026; // -1: rejected
    };
    const std::int64_t second = DateTime::kTicksPerSecond;
    // The zone offset is taken off to reach UTC: 02:00 at +02:00 is midnight. Seven fraction
    // digits reach a single tick and an eighth is refused. 0001-01-01 at +01:00 would land an hour
    // before tick zero.
    const Case cases[] = {
        {"2026-01-01T00:00:00Z", 0},
        {"2026-01-01T00:00:01.5Z", 15 * second / 10},
        {"2026-01-01T00:00:00.0000001Z", 1},
        {"2026-01-01T02:00:00+02:00", 0},
        {"2025-12-31T23:30:00-00:30", 0},
        {"2026-01-01T00:00:00", -1},
        {"2026-01-01 00:00:00Z", -1},
        {"2026-13-01T00:00:00Z", -1},
        {"2026-02-29T00:00:00Z", -1},
        {"2026-01-01T24:00:00Z", -1},
        {"2026-01-01T00:00:00.Z", -1},
        {"2026-01-01T00:00:00.00000001Z", -1},
        {"2026-01-01T00:00:00+2:00", -1},
        {"2026-01-01T00:00:00Zjunk", -1},
        {"0001-01-01T00:00:00+01:00", -1},
        {"", -1},
    };
    const std::int64_t newYear = DateTime::FromCivil(2026, 1, 1).Ticks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<DateTime> parsed = DateTime::ParseIso8601(c.text);
        if (c.ticksAfterNewYear2026 < 0) {
            EXPECT_FALSE(parsed.has_value());
        } else {
            // ASSERT leaves the test here on an empty optional, which the next lines would
            // dereference.
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(newYear + c.ticksAfterNewYear2026, parsed->Ticks());
            EXPECT_EQ(engine::DateTimeKind::Utc, parsed->Kind());
        }
    }
}
