#pragma once

#include <fmt/format.h>
#include <string>

namespace Headless {

/// "1 door", "2 doors": a count with the word that fits it.
inline std::string Counted(long long count, const char* one, const char* many) {
    return fmt::format("{} {}", count, count == 1 ? one : many);
}

} // namespace Headless
