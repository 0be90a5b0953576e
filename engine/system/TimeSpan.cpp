#include "engine/system/TimeSpan.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Engine {

namespace {

std::int64_t RoundToTicks(double units, std::int64_t ticksPerUnit) {
    if (std::isnan(units))
        throw std::invalid_argument("A length of time cannot be NaN");
    const double ticks = std::round(units * static_cast<double>(ticksPerUnit));
    // 2^63 is exactly representable; anything at or above it (or infinite) does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (!(ticks < limit && ticks >= -limit))
        throw std::overflow_error("The length of time is too long");
    return static_cast<std::int64_t>(ticks);
}

} // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return TimeSpan(RoundToTicks(milliseconds, TicksPerMillisecond));
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(RoundToTicks(seconds, TicksPerSecond));
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpan(RoundToTicks(minutes, TicksPerMinute));
}
TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpan(RoundToTicks(hours, TicksPerHour));
}
TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(RoundToTicks(days, TicksPerDay));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(ticks, other.ticks, &sum))
        throw std::overflow_error("The length of time is too long");
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(ticks, other.ticks, &difference))
        throw std::overflow_error("The length of time is too long");
    return TimeSpan(difference);
}

TimeSpan TimeSpan::operator-() const {
    if (ticks == std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("The length of time is too long");
    return TimeSpan(-ticks);
}

} // namespace Engine
