#pragma once

#include <compare>
#include <cstdint>

namespace Engine {

/// A signed length of time in ticks of 100 nanoseconds.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    /// Zero length.
    constexpr TimeSpan() = default;
    /// The given number of ticks.
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    /// These round to the nearest tick; they throw std::invalid_argument for NaN and std::overflow_error when
    /// the length does not fit in 64-bit ticks.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    /// The length in ticks.
    constexpr std::int64_t Ticks() const { return ticks; }
    /// The length in the named unit, with fraction.
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

    /// Sums and differences; throw std::overflow_error when the result does not fit.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;

    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    constexpr explicit TimeSpan(std::int64_t ticks_) : ticks(ticks_) {}

    std::int64_t ticks = 0;
};

} // namespace Engine
