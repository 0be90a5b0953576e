#include "fuzz/support/FuzzSupport.hpp"

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

void SilenceLog() {
    static SilentLog sink;
    Engine::Log::SetSink(&sink);
}

void Finding(std::string_view what) {
    std::fprintf(stderr, "FINDING: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

} // namespace Fuzz
