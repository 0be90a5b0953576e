#pragma once

#include "engine/system/TimeSpan.hpp"

#include <compare>
#include <cstdint>
#include <iosfwd>

namespace Engine {

/// What a date-time's wall-clock reading refers to.
enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

/// Which pass of the clock a local time inside the repeated hour (at the end of daylight-saving time) means.
enum class RepeatedHour : std::uint8_t {
    Later,   ///< the second pass, in standard time; what an unmarked local time means
    Earlier, ///< the first pass, still in daylight-saving time
};

/// A date and time of day split into calendar fields (proleptic Gregorian calendar).
struct CalendarParts {
    int year = 1;        ///< 1 to 9999
    int month = 1;       ///< 1 to 12
    int day = 1;         ///< 1 to the length of the month
    int hour = 0;        ///< 0 to 23
    int minute = 0;      ///< 0 to 59
    int second = 0;      ///< 0 to 59
    int millisecond = 0; ///< 0 to 999

    friend bool operator==(const CalendarParts&, const CalendarParts&) = default;
};

/// A date and time as ticks of 100 ns since 0001-01-01 00:00:00 plus a kind, in the layout of the .NET
/// class library. Comparisons and differences look at the ticks only, whatever the kinds.
class DateTime {
public:
    /// The ticks of 9999-12-31 23:59:59.9999999, the last representable moment.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    /// The ticks of 1970-01-01 00:00:00, the Unix epoch.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    /// 0001-01-01 00:00:00, unspecified kind.
    constexpr DateTime() = default;
    /// The moment `ticks` of the given kind; throws std::out_of_range outside 0 to MaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// The moment named by calendar fields; `repeatedHour` picks the pass when a local time lies in the
    /// repeated hour. Throws std::out_of_range for a field outside its range or a day the month does not
    /// have.
    static DateTime FromParts(const CalendarParts& parts, DateTimeKind kind = DateTimeKind::Unspecified,
                              RepeatedHour repeatedHour = RepeatedHour::Later);

    /// The current local time (kind Local).
    static DateTime Now();
    /// The current UTC time (kind Utc).
    static DateTime UtcNow();
    /// The UTC moment `seconds` (or `milliseconds`) after the Unix epoch; throws std::out_of_range when
    /// outside the years 1 to 9999.
    static DateTime FromUnixTimeSeconds(std::int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);
    /// The value written by ToBinary; throws std::out_of_range when the ticks exceed MaxTicks.
    static DateTime FromBinary(std::int64_t binary);

    /// Ticks of 100 ns since 0001-01-01 00:00:00 on this value's own clock.
    std::int64_t Ticks() const { return ticks; }
    /// What the ticks refer to.
    DateTimeKind Kind() const { return kind; }
    /// The calendar fields (milliseconds truncated).
    CalendarParts Parts() const;
    /// Whether this local (or unspecified) wall-clock time occurs twice in the system time zone.
    bool IsInRepeatedHour() const;
    /// Whether this local time is marked as the first, daylight-saving pass of the repeated hour.
    bool IsEarlierOfRepeatedHour() const { return earlierOfRepeatedHour; }

    /// The same moment in UTC; an unspecified value is taken as local. Clamped to the representable range.
    DateTime ToUniversalTime() const;
    /// The same moment in local time; an unspecified value is taken as UTC. Clamped to the representable
    /// range.
    DateTime ToLocalTime() const;
    /// Seconds (or milliseconds) from the Unix epoch to this moment, rounded down; local and unspecified
    /// values are converted to UTC first.
    std::int64_t ToUnixTimeSeconds() const;
    std::int64_t ToUnixTimeMilliseconds() const;
    /// Bits 0-61 the ticks, bits 62-63 the kind: 0 unspecified, 1 UTC, 2 local, 3 local in the first pass of
    /// the repeated hour. Local ticks stay local, as in the class library's binary object-graph stream.
    std::int64_t ToBinary() const;

    /// These keep the kind and throw std::out_of_range when the result leaves the years 1 to 9999 (the ones
    /// taking a double throw as TimeSpan::FromSeconds does for a length beyond 64-bit ticks).
    DateTime AddTicks(std::int64_t delta) const;
    DateTime AddMilliseconds(double milliseconds) const {
        return *this + TimeSpan::FromMilliseconds(milliseconds);
    }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const;
    /// The time from `other` to this value, by ticks.
    TimeSpan operator-(const DateTime& other) const { return TimeSpan::FromTicks(ticks - other.ticks); }

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks <=> b.ticks;
    }

private:
    DateTime(std::int64_t ticks_, DateTimeKind kind_, bool earlier) noexcept
        : ticks(ticks_), kind(kind_), earlierOfRepeatedHour(earlier) {}
    DateTime WithTicks(std::int64_t newTicks) const;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    bool earlierOfRepeatedHour = false;
};

/// "2026-12-23 10:00:00.0000000 Local", for logs and test output.
std::ostream& operator<<(std::ostream& out, const DateTime& value);
/// "Unspecified", "Utc" or "Local".
const char* ToString(DateTimeKind kind);

} // namespace Engine
