#pragma once

#include "engine/core/Log.hpp"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace Headless {

/// Which engine log lines reach the error stream during a play.
enum class EngineLines {
    ErrorsOnly, ///< the event log stays readable; errors still show
    All,        ///< information and warnings too (the analytics lines, "File ... exist and override")
};

/// The engine log's sink while the game plays: errors go to `err` (they mean something is wrong with the
/// game or its content, though the game goes on), and are counted; the rest goes there only when asked,
/// or when it begins with `alsoShown` (the window's own lines). Restores the previous sink when it goes.
class LogRelay final : public Engine::LogSink {
public:
    LogRelay(std::ostream& err, EngineLines lines, std::string alsoShown = {});
    ~LogRelay() override;
    LogRelay(const LogRelay&) = delete;
    LogRelay& operator=(const LogRelay&) = delete;

    void Write(Engine::LogLevel level, std::string_view message) override;

    /// The error lines so far, in order.
    const std::vector<std::string>& Errors() const { return errors; }

private:
    std::ostream& err;
    EngineLines lines;
    std::string alsoShown;
    std::vector<std::string> errors;
    Engine::LogSink* previous;
};

} // namespace Headless
