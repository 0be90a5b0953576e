// Start-up: from starting the game's process to the menu scene's first frame, headless (`elements play
// --headless --frames 1`, which exits right after that frame). A first start makes a new profile; a
// later start, after a round trip, loads its save. An empty process shows what starting any process costs
// here.
#include "engine/system/Folders.hpp"
#include "tests/support/process/ProgramRun.hpp"

#include <benchmark/benchmark.h>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path Content = std::filesystem::path(ELEMENTS_SOURCE_DIR) / "content";

/// Whether the game, started with `args` on the data folder `data`, ran to its end.
bool Plays(const std::vector<std::string>& args, const std::filesystem::path& data) {
    std::vector<std::string> argv{ELEMENTS_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    try {
        return TestSupport::RunProgram(
                   argv, {{"ELEMENTS_DATA_DIR", data.string()}, {"ELEMENTS_CONTENT_DIR", Content.string()}})
                   .exitCode == 0;
    } catch (const std::exception&) {
        return false;
    }
}

const std::vector<std::string> ToTheMenusFirstFrame{"play", "--headless", "--frames", "1"};

void FirstStart(benchmark::State& state) {
    const Engine::ScopedDataFolder data;
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            std::filesystem::remove_all(entry.path());
        state.ResumeTiming();
        if (!Plays(ToTheMenusFirstFrame, data.Path())) {
            state.SkipWithError("the game did not reach the menu's first frame");
            return;
        }
    }
}
BENCHMARK(FirstStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void LaterStart(benchmark::State& state) {
    const Engine::ScopedDataFolder data;
    // One whole round trip first, which saves its progress.
    if (!Plays({"play", "--headless"}, data.Path()) || !std::filesystem::exists(data.Path() / "save.dat")) {
        state.SkipWithError("the round trip before made no save");
        return;
    }
    for (auto _ : state)
        if (!Plays(ToTheMenusFirstFrame, data.Path())) {
            state.SkipWithError("the game did not reach the menu's first frame");
            return;
        }
}
BENCHMARK(LaterStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void EmptyProcess(benchmark::State& state) {
    for (auto _ : state)
        TestSupport::RunProgram({"/bin/true"});
}
BENCHMARK(EmptyProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
