#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

/// Where log lines go. The default sink writes to stderr.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

/// The engine log: information, warnings and errors, one line each. Safe to call from worker threads;
/// a sink is called with the log's lock held.
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// Replaces the sink; returns the previous one. A null sink restores stderr.
    static LogSink* SetSink(LogSink* sink);
};

/// One captured line.
struct LogLine {
    LogLevel level;
    std::string message;
    friend bool operator==(const LogLine&, const LogLine&) = default;
};

/// Collects every line while it lives (for tests and the headless driver); restores the previous sink after.
class CaptureLog final : public LogSink {
public:
    CaptureLog();
    ~CaptureLog() override;
    CaptureLog(const CaptureLog&) = delete;
    CaptureLog& operator=(const CaptureLog&) = delete;

    void Write(LogLevel level, std::string_view message) override;
    const std::vector<LogLine>& Lines() const { return lines; }
    /// Messages of the given level, in order.
    std::vector<std::string> Messages(LogLevel level) const;
    void Clear() { lines.clear(); }

private:
    std::vector<LogLine> lines;
    LogSink* previous;
};

const char* ToString(LogLevel level);

} // namespace Engine
