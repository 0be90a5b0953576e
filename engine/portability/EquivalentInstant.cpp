#include "engine/portability/EquivalentInstant.hpp"

#include <ctime>
#include <limits>
#include <stdexcept>

namespace Engine {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

/// Days from 1970-01-01 to 1 January of `year` (proleptic Gregorian).
std::int64_t DaysToNewYear(std::int64_t year) {
    const std::int64_t before = year - 1;
    // 719162 days from 0001-01-01 to 1970-01-01.
    return 365 * before + FloorDiv(before, 4) - FloorDiv(before, 100) + FloorDiv(before, 400) - 719'162;
}

std::int64_t YearOf(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, SecondsPerDay);
    // An estimate, then corrected: 146097 days in 400 years.
    std::int64_t year = 1970 + FloorDiv(days * 400, 146097);
    while (DaysToNewYear(year) > days)
        --year;
    while (DaysToNewYear(year + 1) <= days)
        ++year;
    return year;
}

bool IsLeap(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

/// 0 to 6; the same number for years whose 1 January falls on the same weekday.
std::int64_t NewYearWeekday(std::int64_t year) {
    const std::int64_t days = DaysToNewYear(year);
    return days - FloorDiv(days, 7) * 7;
}

} // namespace

std::int64_t EquivalentInstant(std::int64_t utcSeconds, std::int64_t earliest, std::int64_t latest) {
    if (utcSeconds >= earliest && utcSeconds <= latest)
        return utcSeconds;
    const std::int64_t year = YearOf(utcSeconds);
    const bool leap = IsLeap(year);
    const std::int64_t weekday = NewYearWeekday(year);
    // A day's margin either side keeps every local clock's view of that year inside the range too.
    const bool later = utcSeconds > latest;
    const std::int64_t first = YearOf(later ? latest - SecondsPerDay : earliest + SecondsPerDay);
    const std::int64_t step = later ? -1 : 1;
    // Every 28 years without a skipped leap day hold all 14 kinds of year.
    for (std::int64_t candidate = first + step; candidate != first + 30 * step; candidate += step) {
        if (IsLeap(candidate) != leap || NewYearWeekday(candidate) != weekday)
            continue;
        return utcSeconds + (DaysToNewYear(candidate) - DaysToNewYear(year)) * SecondsPerDay;
    }
    throw std::out_of_range("no year of the same calendar lies within the range of the time");
}

std::int64_t EquivalentTimeT(std::int64_t utcSeconds) {
    constexpr std::int64_t earliest = std::numeric_limits<std::time_t>::min();
    constexpr std::int64_t latest = std::numeric_limits<std::time_t>::max();
    return EquivalentInstant(utcSeconds, earliest, latest);
}

} // namespace Engine
