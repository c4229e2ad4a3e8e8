#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class DateTimeKind { Utc, Local };

// A date and time of the proleptic Gregorian calendar as ticks of 100 ns since
// 0001-01-01T00:00:00, with whether it is UTC or local wall time.
class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1; // 9999-12-31T23:59:59.9999999

    constexpr DateTime() = default;
    // Throws ProgrammingError outside years 1 to 9999.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Utc);
    // Throws ProgrammingError for a date or time that does not exist.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Utc);
    // An ISO 8601 moment with a zone, such as 2026-01-01T00:00:00Z or
    // 2026-06-30T12:00:00.25+02:00, as UTC; empty when malformed or out of range.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Utc;
};

} // namespace engine
