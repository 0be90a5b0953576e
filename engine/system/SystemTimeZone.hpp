#pragma once

#include <cstdint>

namespace Engine {

/// The UTC instants (Unix seconds) at which local clocks show one wall-clock time.
struct LocalTimeMatches {
    /// How many instants show it: 1 normally, 2 inside a repeated hour, 0 inside a skipped hour.
    int count = 0;
    /// The first instant; for a skipped time, the instant reached with the offset in force before the gap.
    std::int64_t earlier = 0;
    /// The second instant; equal to `earlier` unless `count` is 2.
    std::int64_t later = 0;
};

/// The process's local time zone as the C library sees it, taken from the TZ variable when the object is
/// made. A conversion makes one and asks it every offset it needs: a changed TZ applies from the next
/// conversion on, and taking the zone (which looks at the zone file each time) is paid once per conversion.
class SystemTimeZone {
public:
    /// Makes a change of the TZ variable take effect (tzset).
    SystemTimeZone();

    /// Seconds to add to UTC to get the local wall-clock time at the instant `utcSeconds` (Unix seconds).
    std::int64_t OffsetAt(std::int64_t utcSeconds) const;
    /// The instants whose local wall-clock time is `localSeconds`, counted like Unix seconds as if it were
    /// UTC.
    LocalTimeMatches Resolve(std::int64_t localSeconds) const;
};

} // namespace Engine
