#pragma once

#include "engine/core/Log.hpp"

#include <string>
#include <string_view>

namespace Bench {

/// Takes the log's lines while it lives and prints none (a benchmark must not measure the terminal), counting
/// the errors: a room whose components fail is no room to measure.
class CountingLog final : public Engine::LogSink {
public:
    CountingLog();
    ~CountingLog() override;
    CountingLog(const CountingLog&) = delete;
    CountingLog& operator=(const CountingLog&) = delete;

    void Write(Engine::LogLevel level, std::string_view message) override;
    /// Errors logged so far.
    int Errors() const { return errors; }
    /// The first error logged, for the report of a broken run.
    const std::string& FirstError() const { return firstError; }

private:
    Engine::LogSink* previous;
    int errors = 0;
    std::string firstError;
};

} // namespace Bench
