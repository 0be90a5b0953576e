#include "engine/core/Log.hpp"

#include <cstdio>
#include <mutex>

namespace Engine {

namespace {
class StderrSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view message) override {
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()),
                     message.data());
    }
};

StderrSink stderrSink;
LogSink* currentSink = &stderrSink;
// Worker threads of the utility library log too; lines and sink changes take turns.
std::recursive_mutex logMutex;
} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    currentSink->Write(level, message);
}

LogSink* Log::SetSink(LogSink* sink) {
    LogSink* old = currentSink;
    currentSink = sink ? sink : &stderrSink;
    return old;
}

CaptureLog::CaptureLog() : previous(Log::SetSink(this)) {
}
CaptureLog::~CaptureLog() {
    Log::SetSink(previous);
}

void CaptureLog::Write(LogLevel level, std::string_view message) {
    lines.push_back({level, std::string(message)});
}

std::vector<std::string> CaptureLog::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : lines)
        if (line.level == level)
            out.push_back(line.message);
    return out;
}

} // namespace Engine
