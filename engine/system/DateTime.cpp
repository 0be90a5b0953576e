#include "engine/system/DateTime.hpp"

#include "engine/system/SystemTimeZone.hpp"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <ostream>
#include <stdexcept>

namespace Engine {

namespace {

constexpr std::int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr std::int64_t DaysBeforeUnixEpoch = DateTime::UnixEpochTicks / TicksPerDay;
constexpr std::uint64_t TicksMask = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t LocalInRepeatedHourBits = 3;

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

std::int64_t LocalSecondsOf(std::int64_t ticks) {
    return FloorDivide(ticks - DateTime::UnixEpochTicks, TicksPerSecond);
}

std::int64_t ClampTicks(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks);
}

void CheckTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        throw std::out_of_range(fmt::format("Ticks {} lie outside the years 1 to 9999", ticks));
}

void CheckField(const char* name, int value, int low, int high) {
    if (value < low || value > high)
        throw std::out_of_range(fmt::format("The {} {} lies outside {} to {}", name, value, low, high));
}

bool InRepeatedHour(std::int64_t ticks) {
    return SystemTimeZone().Resolve(LocalSecondsOf(ticks)).count == 2;
}

} // namespace

DateTime::DateTime(std::int64_t ticks_, DateTimeKind kind_) : ticks(ticks_), kind(kind_) {
    CheckTicks(ticks_);
}

DateTime DateTime::FromParts(const CalendarParts& parts, DateTimeKind kind, RepeatedHour repeatedHour) {
    CheckField("year", parts.year, 1, 9999);
    CheckField("month", parts.month, 1, 12);
    CheckField("hour", parts.hour, 0, 23);
    CheckField("minute", parts.minute, 0, 59);
    CheckField("second", parts.second, 0, 59);
    CheckField("millisecond", parts.millisecond, 0, 999);
    const std::chrono::year_month_day date{std::chrono::year{parts.year},
                                           std::chrono::month{static_cast<unsigned>(parts.month)},
                                           std::chrono::day{static_cast<unsigned>(std::max(parts.day, 0))}};
    if (parts.day < 1 || !date.ok())
        throw std::out_of_range(
            fmt::format("The day {} does not exist in {:04}-{:02}", parts.day, parts.year, parts.month));

    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + DaysBeforeUnixEpoch;
    const std::int64_t ticks = days * TicksPerDay + parts.hour * TimeSpan::TicksPerHour +
                               parts.minute * TimeSpan::TicksPerMinute + parts.second * TicksPerSecond +
                               parts.millisecond * TimeSpan::TicksPerMillisecond;
    const bool earlier =
        kind == DateTimeKind::Local && repeatedHour == RepeatedHour::Earlier && InRepeatedHour(ticks);
    return DateTime(ticks, kind, earlier);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            sinceEpoch);
    return DateTime(UnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    constexpr std::int64_t low = -UnixEpochTicks / TicksPerSecond;
    constexpr std::int64_t high = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
    if (seconds < low || seconds > high)
        throw std::out_of_range(fmt::format("Unix time {} s lies outside the years 1 to 9999", seconds));
    return DateTime(UnixEpochTicks + seconds * TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t perMillisecond = TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t low = -UnixEpochTicks / perMillisecond;
    constexpr std::int64_t high = (MaxTicks - UnixEpochTicks) / perMillisecond;
    if (milliseconds < low || milliseconds > high)
        throw std::out_of_range(
            fmt::format("Unix time {} ms lies outside the years 1 to 9999", milliseconds));
    return DateTime(UnixEpochTicks + milliseconds * perMillisecond, DateTimeKind::Utc);
}

DateTime DateTime::FromBinary(std::int64_t binary) {
    const auto bits = static_cast<std::uint64_t>(binary);
    const auto ticks = static_cast<std::int64_t>(bits & TicksMask);
    if (ticks > MaxTicks)
        throw std::out_of_range(
            fmt::format("The binary date-time {:#018x} has ticks beyond the year 9999", bits));
    switch (bits >> 62) {
    case 0:
        return DateTime(ticks, DateTimeKind::Unspecified, false);
    case 1:
        return DateTime(ticks, DateTimeKind::Utc, false);
    case 2:
        return DateTime(ticks, DateTimeKind::Local, false);
    default:
        // Kept as marked even where this machine's zone has no repeated hour, so it writes back unchanged.
        return DateTime(ticks, DateTimeKind::Local, true);
    }
}

CalendarParts DateTime::Parts() const {
    const std::int64_t days = ticks / TicksPerDay;
    const std::int64_t timeOfDay = ticks % TicksPerDay;
    const std::chrono::year_month_day date{
        std::chrono::sys_days{std::chrono::days{days - DaysBeforeUnixEpoch}}};
    CalendarParts parts;
    parts.year = static_cast<int>(date.year());
    parts.month = static_cast<int>(static_cast<unsigned>(date.month()));
    parts.day = static_cast<int>(static_cast<unsigned>(date.day()));
    parts.hour = static_cast<int>(timeOfDay / TimeSpan::TicksPerHour);
    parts.minute = static_cast<int>(timeOfDay / TimeSpan::TicksPerMinute % 60);
    parts.second = static_cast<int>(timeOfDay / TicksPerSecond % 60);
    parts.millisecond = static_cast<int>(timeOfDay / TimeSpan::TicksPerMillisecond % 1000);
    return parts;
}

bool DateTime::IsInRepeatedHour() const {
    return kind != DateTimeKind::Utc && InRepeatedHour(ticks);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc)
        return *this;
    const std::int64_t localSeconds = LocalSecondsOf(ticks);
    const LocalTimeMatches matches = SystemTimeZone().Resolve(localSeconds);
    // An unmarked time in the repeated hour is standard time; a skipped time keeps the offset before the gap.
    const std::int64_t instant =
        (matches.count == 2 && !earlierOfRepeatedHour) ? matches.later : matches.earlier;
    return DateTime(ClampTicks(ticks - (localSeconds - instant) * TicksPerSecond), DateTimeKind::Utc, false);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local)
        return *this;
    const std::int64_t utcSeconds = LocalSecondsOf(ticks);
    const SystemTimeZone zone;
    const std::int64_t offset = zone.OffsetAt(utcSeconds);
    const LocalTimeMatches matches = zone.Resolve(utcSeconds + offset);
    const bool earlier = matches.count == 2 && matches.earlier == utcSeconds;
    return DateTime(ClampTicks(ticks + offset * TicksPerSecond), DateTimeKind::Local, earlier);
}

std::int64_t DateTime::ToUnixTimeSeconds() const {
    return FloorDivide(ToUniversalTime().ticks - UnixEpochTicks, TicksPerSecond);
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    return FloorDivide(ToUniversalTime().ticks - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

std::int64_t DateTime::ToBinary() const {
    std::uint64_t kindBits = static_cast<std::uint64_t>(kind);
    if (kind == DateTimeKind::Local && earlierOfRepeatedHour)
        kindBits = LocalInRepeatedHourBits;
    return static_cast<std::int64_t>((kindBits << 62) | static_cast<std::uint64_t>(ticks));
}

DateTime DateTime::AddTicks(std::int64_t delta) const {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(ticks, delta, &sum))
        throw std::out_of_range("The date-time lies outside the years 1 to 9999");
    return WithTicks(sum);
}

DateTime DateTime::operator-(TimeSpan span) const {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(ticks, span.Ticks(), &difference))
        throw std::out_of_range("The date-time lies outside the years 1 to 9999");
    return WithTicks(difference);
}

DateTime DateTime::WithTicks(std::int64_t newTicks) const {
    CheckTicks(newTicks);
    // The mark survives only while the result still lies in a repeated hour.
    const bool earlier = earlierOfRepeatedHour && InRepeatedHour(newTicks);
    return DateTime(newTicks, kind, earlier);
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) {
    const CalendarParts parts = value.Parts();
    return out << fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:07} {}", parts.year, parts.month,
                              parts.day, parts.hour, parts.minute, parts.second,
                              value.Ticks() % TicksPerSecond, ToString(value.Kind()));
}

const char* ToString(DateTimeKind kind) {
    switch (kind) {
    case DateTimeKind::Unspecified:
        return "Unspecified";
    case DateTimeKind::Utc:
        return "Utc";
    case DateTimeKind::Local:
        return "Local";
    }
    return "?";
}

} // namespace Engine
