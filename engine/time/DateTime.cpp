/*
 * Converts between calendar fields, ISO 8601 text and a single count of 100 ns ticks. FromCivil
 * and ParseIso8601 check the fields first, then join them through TicksOf and DaysFromCivil. The
 * getters go the other way, splitting the stored ticks and running CivilFromDays for the date
 * parts. Bad arguments throw, while bad text gives an empty optional. The day arithmetic starts
 * its years in March, so that a leap day falls at the end of a year.
 */
#include "engine/time/DateTime.h"

#include <cctype>
#include <string>

#include "engine/core/ProgrammingError.h"

namespace engine {

namespace {

struct CivilDate {
    int year;
    int month;
    int day;
};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day)
{
    // The month range is tested before DaysInMonth runs, because that indexes its table with month
    // - 1.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// Days since 0001-01-01 (the civil-from-days algorithms over 400-year eras).
std::int64_t DaysFromCivil(int year, int month, int day)
{
    // January and February count towards the year before, so 0001-01-01 lies in year 0. With year
    // at least 1, y is never negative and the truncating divisions below round down.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = y / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // March is month 0 and February month 11. (153 * m + 2) / 5 is the number of days before month
    // m: 0 for March, 31 for April, 61 for May.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. The 306 days from 1 March of year 0 to 0001-01-01 are
    // taken off, which makes that date day 0.
    return era * 146097 + dayOfEra - 306;
}

// Reverses DaysFromCivil for days from 0 up. Day 0 gives shifted 306 and month index 10, hence 1
// January of year 1.
CivilDate CivilFromDays(std::int64_t days)
{
    const std::int64_t shifted = days + 306;
    const std::int64_t era = shifted / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on an era's final day:
    // 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

// Checks nothing, so callers validate the fields first.
std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second)
{
    return DaysFromCivil(year, month, day) * DateTime::kTicksPerDay +
           ((hour * 60 + minute) * 60 + second) * DateTime::kTicksPerSecond;
}

// Reads ISO 8601 text left to right; every read fails once one has.
class IsoReader {
public:
    explicit IsoReader(std::string_view text) : text_(text) {}

    // Reads exactly count digits. The 0 returned on failure looks like a real value, so Ok() must
    // be checked before the result is used.
    int Digits(std::size_t count)
    {
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
                ok_ = false;
                return 0;
            }
            value = value * 10 + (text_[pos_++] - '0');
        }
        return value;
    }
    void Expect(char c) { ok_ = ok_ && Take(c); }
    // Tries an optional character: a mismatch leaves the position and ok_ as they were.
    bool Take(char c)
    {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Up to seven digits of a second's fraction, as ticks.
    std::int64_t FractionTicks()
    {
        std::int64_t ticks = 0;
        std::int64_t scale = DateTime::kTicksPerSecond;
        std::size_t digits = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            // The first digit weighs a tenth of a second, so .25 gives 2 * 1,000,000 + 5 * 100,000
            // = 2,500,000 ticks. An eighth digit would weigh 0, and the count check below rejects
            // it.
            scale /= 10;
            ticks += (text_[pos_++] - '0') * scale;
            ++digits;
        }
        ok_ = ok_ && digits >= 1 && digits <= 7;
        return ticks;
    }
    bool AtEnd() const { return pos_ == text_.size(); }
    bool Ok() const { return ok_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// The zone designator: Z, or an offset east of UTC such as +02:00; as ticks.
std::optional<std::int64_t> ReadZoneOffset(IsoReader& reader)
{
    if (reader.Take('Z')) {
        return 0;
    }
    const bool east = reader.Take('+');
    if (!east && !reader.Take('-')) {
        return std::nullopt;
    }
    const int hours = reader.Digits(2);
    reader.Expect(':');
    const int minutes = reader.Digits(2);
    if (!reader.Ok() || hours > 23 || minutes > 59) {
        return std::nullopt;
    }
    const std::int64_t offset = (hours * 60 + minutes) * 60 * DateTime::kTicksPerSecond;
    return east ? offset : -offset;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind)
{
    if (ticks < 0 || ticks > kMaxTicks) {
        throw ProgrammingError("a date and time outside years 1 to 9999: " + std::to_string(ticks) + " ticks");
    }
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
{
    if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        throw ProgrammingError("no such date and time: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                               std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) +
                               ":" + std::to_string(second));
    }
    return DateTime(TicksOf(year, month, day, hour, minute, second), kind);
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text)
{
    IsoReader reader(text);
    const int year = reader.Digits(4);
    reader.Expect('-');
    const int month = reader.Digits(2);
    reader.Expect('-');
    const int day = reader.Digits(2);
    reader.Expect('T');
    const int hour = reader.Digits(2);
    reader.Expect(':');
    const int minute = reader.Digits(2);
    reader.Expect(':');
    const int second = reader.Digits(2);
    const std::int64_t fraction = reader.Ok() && reader.Take('.') ? reader.FractionTicks() : 0;
    // Digits never yields a negative number, so upper bounds are enough for the time. A leap
    // second written as :60 is refused.
    if (!reader.Ok() || !IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> offset = ReadZoneOffset(reader);
    if (!offset || !reader.AtEnd()) {
        return std::nullopt;
    }
    // Subtracting an eastern offset gives UTC: 12:00:00.25+02:00 becomes 10:00:00.25.
    const std::int64_t ticks = TicksOf(year, month, day, hour, minute, second) + fraction - *offset;
    // The offset can push a valid date out of range, as in 0001-01-01T00:00:00+02:00. Testing here
    // returns empty where the constructor would throw.
    if (ticks < 0 || ticks > kMaxTicks) {
        return std::nullopt;
    }
    return DateTime(ticks);
}

int DateTime::Year() const { return CivilFromDays(ticks_ / kTicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / kTicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / kTicksPerDay).day; }
// In the time getters the remainder drops the larger units and the division truncates the smaller
// ones.
int DateTime::Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ % kTicksPerSecond / 10'000); }

} // namespace engine
