#include "engine/system/SystemTimeZone.hpp"

#include "engine/portability/EquivalentInstant.hpp"

#include <algorithm>
#include <array>
#include <ctime>
#include <stdexcept>

namespace Engine {

SystemTimeZone::SystemTimeZone() {
    // localtime_r need not re-read TZ by itself; tzset makes a changed TZ take effect.
    ::tzset();
}

std::int64_t SystemTimeZone::OffsetAt(std::int64_t utcSeconds) const {
    // A 32-bit time_t (the web's) ends in 2038; later dates take the offsets of a year like theirs.
    const std::time_t instant = static_cast<std::time_t>(EquivalentTimeT(utcSeconds));
    std::tm local{};
    if (::localtime_r(&instant, &local) == nullptr)
        throw std::out_of_range("The instant is outside the range of the local time zone");
    return local.tm_gmtoff;
}

LocalTimeMatches SystemTimeZone::Resolve(std::int64_t localSeconds) const {
    constexpr std::int64_t day = 86'400;
    // Every offset in force within a day either side; transitions are never closer together than that in
    // practice, so the offsets before and after any transition near this time are among these.
    const std::int64_t before = OffsetAt(localSeconds - day);
    const std::array<std::int64_t, 3> offsets{before, OffsetAt(localSeconds), OffsetAt(localSeconds + day)};

    std::array<std::int64_t, 3> found{};
    int count = 0;
    for (const std::int64_t offset : offsets) {
        const std::int64_t instant = localSeconds - offset;
        if (OffsetAt(instant) == offset &&
            std::find(found.begin(), found.begin() + count, instant) == found.begin() + count) {
            // Kept in order as it fills: std::sort over part of a small array trips GCC 12's bounds warning.
            auto at = static_cast<std::size_t>(count++);
            for (; at > 0 && found[at - 1] > instant; --at)
                found[at] = found[at - 1];
            found[at] = instant;
        }
    }

    if (count == 0) {
        const std::int64_t instant = localSeconds - before;
        return {0, instant, instant};
    }
    // Three distinct matches would need two transitions within a day; keep the outermost two.
    return {std::min(count, 2), found[0], found[static_cast<std::size_t>(count - 1)]};
}

} // namespace Engine
