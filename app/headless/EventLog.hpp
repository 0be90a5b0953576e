#pragma once

#include "engine/core/Time.hpp"

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace Headless {

/// The readable record of a played game: one line per event, stamped with the game's clock, so that the
/// same seed and starting profile give the same text line for line.
class EventLog {
public:
    /// Lines go to `out`; stamps read `time` (the world's clock, which outlives the log).
    EventLog(std::ostream& out, const Engine::TimeState& time);

    /// One event, stamped with the unscaled game time in seconds (a pause does not stop it).
    void Event(std::string_view text);
    /// A line without a stamp: headers and summaries.
    void Note(std::string_view text);

    /// Lines written so far.
    int64_t Count() const { return count; }

private:
    std::ostream& out;
    const Engine::TimeState& time;
    int64_t count = 0;
};

} // namespace Headless
