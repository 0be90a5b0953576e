#pragma once

#include "engine/core/Log.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Fuzz {

/// Drops every log line: the readers warn about each bad input, and printing them would be most of the work.
class SilentLog final : public Engine::LogSink {
public:
    void Write(Engine::LogLevel, std::string_view) override {}
};

/// Puts a SilentLog in place for the whole run; call from LLVMFuzzerInitialize or the first input.
void SilenceLog();

/// Stops the run as a finding: prints `what` and aborts, which libFuzzer reports with the input.
[[noreturn]] void Finding(std::string_view what);

/// The input as text, byte for byte.
inline std::string_view TextOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace Fuzz
