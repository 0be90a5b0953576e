// The game saving its profile over and over, as the crash-safety test's victim: from the step given as its
// argument on, it announces each save on standard output ("start N", then "done N" once Save returned) and
// never stops by itself. The data folder comes from ELEMENTS_DATA_DIR.
#include "SafetyProfiles.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/data/DataTypes.hpp"
#include "game/data/DependencyContainer.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

class SilentLog final : public Engine::LogSink {
public:
    void Write(Engine::LogLevel, std::string_view) override {}
};

// Straight to the pipe, unbuffered: a line written is a line the test can read after the kill.
void Announce(const char* what, long index) {
    const std::string line = std::string(what) + " " + std::to_string(index) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        std::_Exit(3);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const long first = std::strtol(argv[1], nullptr, 10);
    SilentLog silent;
    Engine::Log::SetSink(&silent);
    Tessivar::RegisterDataTypes();
    Engine::World world;
    auto& container = Tessivar::Common::DependencyContainer::Instance();
    for (long index = first;; ++index) {
        container.PlayerProfile = SafetyTests::LoopProfile(static_cast<std::int32_t>(index));
        Announce("start", index);
        container.Save();
        Announce("done", index);
    }
}
