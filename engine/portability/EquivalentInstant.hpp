#pragma once

#include <cstdint>

namespace Engine {

/// An instant (Unix seconds) within [earliest, latest] that local clocks treat like `utcSeconds`: itself
/// when it is in the range; otherwise the same moment of the year closest to it that has the same calendar
/// (leap or not, the same weekday on 1 January) and lies whole in the range. For a C library whose time_t
/// is 32 bits wide (the web's), so that local time past 2038 follows the zone's rules of a recent year.
std::int64_t EquivalentInstant(std::int64_t utcSeconds, std::int64_t earliest, std::int64_t latest);

/// `EquivalentInstant` for the range of this C library's time_t.
std::int64_t EquivalentTimeT(std::int64_t utcSeconds);

} // namespace Engine
