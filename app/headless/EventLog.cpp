#include "app/headless/EventLog.hpp"

#include <fmt/format.h>
#include <ostream>

namespace Headless {

EventLog::EventLog(std::ostream& output, const Engine::TimeState& clock) : out(output), time(clock) {
}

void EventLog::Event(std::string_view text) {
    out << fmt::format("[{:8.2f} s] {}\n", time.unscaledTime, text);
    ++count;
}

void EventLog::Note(std::string_view text) {
    out << text << '\n';
    ++count;
}

} // namespace Headless
