/*
 * Checks a 64-bit xorshift generator: its exact steps, its seeding from the local clock, and the
 * way its state becomes a fraction or an integer in a range. Each draw first advances the state x
 * and then derives the result from the new value. To reach a rare state, the helpers run the step
 * backwards and give the seed that leads to it.
 */
#include "game/hypercasual/Statistics/Rand64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>

#include "EngineLogCapture.h"
#include "FakeLocalTicks.h"
#include "engine/time/DateTime.h"
#include "engine/time/LocalClock.h"
#include "engine/core/ProgrammingError.h"

using Vornik::Statistics::Rand64;

namespace {

// Undoes x ^= x >> shift (or << shift when left).
std::uint64_t UndoXorShift(std::uint64_t y, int shift, bool left)
{
    // The first shift bits of y, counted from the top or from the bottom when left, are already
    // those of x. Each pass makes at least shift more bits right, so 64 / shift + 1 passes cover
    // the word; a shift of 4 takes 17.
    std::uint64_t x = y;
    for (int i = 0; i < 64 / shift + 1; ++i) {
        x = y ^ (left ? x << shift : x >> shift);
    }
    return x;
}

// The state whose next step is state.
std::uint64_t StateBefore(std::uint64_t state)
{
    // A step applies >> 21, << 35 and >> 4 in that order, so they are undone from the last to the
    // first.
    return UndoXorShift(UndoXorShift(UndoXorShift(state, 4, false), 35, true), 21, false);
}

} // namespace

TEST(Rand64, FirstStepFromSeedOneIsKnown)
{
    Rand64 random(1);
    random.Update();
    // From 1, the shift by 21 adds nothing, << 35 gives 2^35 + 1, and >> 4 flips bit 31:
    // 34359738369 + 2147483648 = 36507222017.
    EXPECT_EQ(36507222017u, random.x);

    Rand64 drawing(1);
    EXPECT_EQ(36507222016.0 * 0x1p-64, drawing.NextDouble());
    EXPECT_EQ(36507222017u, drawing.x);
}

TEST(Rand64, SameSeedGivesTheSameSequenceAndOthersDiffer)
{
    Rand64 first(987654321);
    Rand64 second(987654321);
    Rand64 other(987654322);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const double value = first.NextDouble();
        EXPECT_EQ(value, second.NextDouble());
        differences += value != other.NextDouble() ? 1 : 0;
        EXPECT_GE(value, 0.0);
        EXPECT_LT(value, 1.0);
    }
    EXPECT_EQ(100, differences);
}

TEST(Rand64, NoSeedOrSeedZeroReadsTheLocalClock)
{
    {
        // The inner scope ends the fake clock's life before the engine clock is tried. Its step is
        // 0, so both generators get the same seed, with one reading each.
        FakeLocalTicks clock(639000000000000000);
        EXPECT_EQ(639000000000000000u, Rand64().x);
        EXPECT_EQ(639000000000000000u, Rand64(0).x);
        EXPECT_EQ(2, clock.readings);
    }
    // Without a test source it reads the engine's local clock, here a headless start moment.
    const engine::DateTime start = engine::DateTime::FromCivil(2026, 1, 1);
    engine::LocalClock::UseStartMoment(start);
    EXPECT_EQ(static_cast<std::uint64_t>(start.Ticks()), Rand64().x);
    // Puts the global clock back for the tests that follow.
    engine::LocalClock::UseSystemClock();
}

TEST(Rand64, RangeStaysInItsHalfOpenSpan)
{
    Rand64 random(5);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(5, random.Range(5, 6));
        const std::int64_t value = random.Range(-3, 4);
        EXPECT_GE(value, -3);
        EXPECT_LT(value, 4);
        seen.insert(value);
    }
    // The span -3..4 holds seven values, the upper end excluded. A span with equal ends holds
    // none, so it raises.
    EXPECT_EQ(7u, seen.size());
    EXPECT_THROW(random.Range(2, 2), engine::ProgrammingError);
}

TEST(Rand64, RangeTakesTheStateModuloTheSpan)
{
    Rand64 random(1);
    // 36507222017 % 1000 is 17, so the result is -10 + 17 = 7.
    EXPECT_EQ(-10 + static_cast<std::int64_t>(36507222017u % 1000u), random.Range(-10, 990));
}

TEST(Rand64, NextDoubleRaisesWhenTheStateRoundsUpToOne)
{
    // A double has 53 significant bits, so 2^64 - 1 rounds up to 2^64 and the quotient becomes 1,
    // outside the half-open range.
    Rand64 random(StateBefore(std::numeric_limits<std::uint64_t>::max()));
    try {
        random.NextDouble();
        FAIL() << "no exception";
    } catch (const std::range_error& error) {
        EXPECT_STREQ("Rand64.NextDouble() : BAKANA: x=18446744073709551615 r=1", error.what());
    }
}

TEST(Rand64, SelfTestLogsAnEvenSpread)
{
    // A fixed clock makes a generator seeded from it repeat the same draws at every run, so the
    // bounds below cannot fail by chance.
    FakeLocalTicks clock(638500000000000000);
    EngineLogCapture log;
    Rand64::Test();
    ASSERT_EQ(1u, log.messages.size());
    const std::string& text = log.messages[0].text;
    ASSERT_EQ(0u, text.rfind("Average: ", 0)) << text;
    const std::size_t filledAt = text.find(" filled=");
    ASSERT_NE(std::string::npos, filledAt) << text;
    // The number starts after the nine characters of "Average: ".
    EXPECT_NEAR(0.5, std::stod(text.substr(9, filledAt - 9)), 0.005);
    // 100000 draws into 100000 bins fill about 1 - 1/e of them.
    EXPECT_NEAR(63212, std::stoi(text.substr(filledAt + 8)), 600);
}
