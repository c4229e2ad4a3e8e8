/*
 * Checks number formatting with a fixed count of decimals ("F") or with grouped digits ("N"), and
 * the separators it uses. The separators are state shared by the whole process, so the fixture
 * resets them after each test.
 */
#include "engine/platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

using engine::NumberFormat;

namespace {

// Restores the separators a test changed.
class NumberFormatTest : public ::testing::Test {
protected:
    void TearDown() override { NumberFormat::SetSeparators({}); }
};

TEST_F(NumberFormatTest, RoundsTheExactValueWithHalvesAwayFromZero)
{
    // 1.25 and 2.5 are exact in binary and so true halves: they go to 1.3 and 3, where rounding to
    // even would give 1.2 and 2. -0.04 rounds to zero and loses its sign.
    const struct {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {1.25, "F1", "1.3"},
        {-1.25, "F1", "-1.3"},
        {0.5, "F0", "1"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        // 0.15 is stored a little below the half.
        {0.15, "F1", "0.1"},
        {9.96, "F1", "10.0"},
        {12.0, "F0", "12"},
        {1.0, "F1", "1.0"},
        {-0.04, "F1", "0.0"},
        {0.0, "F0", "0"},
        {1234567.5, "N0", "1,234,568"},
        {999.4, "N0", "999"},
        {-1000.0, "N0", "-1,000"},
        {1e15, "N0", "1,000,000,000,000,000"},
        {std::numeric_limits<double>::infinity(), "F1", "Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "F0", "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, NumberFormat::Format(c.value, c.format)) << c.value << " " << c.format;
    }
}

TEST_F(NumberFormatTest, UsesTheSeparatorsItIsGiven)
{
    EXPECT_EQ(".", NumberFormat::CurrentSeparators().decimal);
    // The group separator is a narrow no-break space, three bytes long in UTF-8, so a separator
    // cannot be assumed to be one char.
    NumberFormat::SetSeparators({",", "\u202F"});
    EXPECT_EQ("1,3", NumberFormat::Format(1.25, "F1"));
    EXPECT_EQ("12\u202F345", NumberFormat::Format(12345.0, "N0"));
}

TEST_F(NumberFormatTest, TakesTheSeparatorsOfTheUsersLocale)
{
    // The C locale is always there: its separators are the headless ones.
    const char* saved = std::getenv("LC_ALL");
    // Copied before setenv below, which may invalidate the pointer from getenv.
    const std::string kept = saved != nullptr ? saved : "";
    ::setenv("LC_ALL", "C", 1);
    // Values no locale uses, so the checks cannot pass just because the defaults were still in
    // place.
    NumberFormat::SetSeparators({"x", "y"});
    NumberFormat::UseSystemSeparators();
    if (saved != nullptr) {
        ::setenv("LC_ALL", kept.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
    EXPECT_EQ(".", NumberFormat::CurrentSeparators().decimal);
    EXPECT_EQ(",", NumberFormat::CurrentSeparators().group);
}

TEST_F(NumberFormatTest, RejectsAnUnknownFormat)
{
    // In turn: nothing at all, no digit count, an unknown letter, two digits, and a lower-case
    // letter.
    for (const char* format : {"", "F", "X1", "F12", "f1"}) {
        EXPECT_THROW(NumberFormat::Format(1.0, format), std::invalid_argument) << format;
    }
}

} // namespace
