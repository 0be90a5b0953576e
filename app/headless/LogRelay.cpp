#include "app/headless/LogRelay.hpp"

#include <ostream>
#include <utility>

namespace Headless {

LogRelay::LogRelay(std::ostream& errorStream, EngineLines shown, std::string prefix)
    : err(errorStream), lines(shown), alsoShown(std::move(prefix)), previous(Engine::Log::SetSink(this)) {
}

LogRelay::~LogRelay() {
    Engine::Log::SetSink(previous);
}

void LogRelay::Write(Engine::LogLevel level, std::string_view message) {
    if (level == Engine::LogLevel::Error)
        errors.emplace_back(message);
    else if (lines == EngineLines::ErrorsOnly && (alsoShown.empty() || !message.starts_with(alsoShown)))
        return;
    err << "engine " << Engine::ToString(level) << ": " << message << '\n';
}

} // namespace Headless
