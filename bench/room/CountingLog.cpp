#include "bench/room/CountingLog.hpp"

namespace Bench {

CountingLog::CountingLog() : previous(Engine::Log::SetSink(this)) {
}

CountingLog::~CountingLog() {
    Engine::Log::SetSink(previous);
}

void CountingLog::Write(Engine::LogLevel level, std::string_view message) {
    if (level != Engine::LogLevel::Error)
        return;
    if (errors++ == 0)
        firstError = message;
}

} // namespace Bench
