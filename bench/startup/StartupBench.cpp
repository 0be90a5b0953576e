// Start-up: from starting the game's process to the menu scene's first frame, headless (`elements play
// --headless --frames 1`, which exits right after that frame). A first start makes a new profile; a
// later start, after a round trip, loads its save. An empty process shows what starting any process costs
// here.
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

const std::filesystem::path Content = std::filesystem::path(ELEMENTS_SOURCE_DIR) / "content";

/// A data folder of its own for the benchmark's runs.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "elements-startup-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        path = pattern;
    }
    ~DataFolder() { std::filesystem::remove_all(path); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    void Empty() const {
        for (const auto& entry : std::filesystem::directory_iterator(path))
            std::filesystem::remove_all(entry.path());
    }

    std::filesystem::path path;
};

/// Runs `program` with `args` and the game's folders in the environment, its output dropped; its exit
/// status.
int Run(const std::string& program, const std::vector<std::string>& args, const DataFolder& data) {
    std::vector<std::string> env{"ELEMENTS_DATA_DIR=" + data.path.string(),
                                 "ELEMENTS_CONTENT_DIR=" + Content.string()};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("ELEMENTS_", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0)
            env.push_back(entry);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::vector<std::string> ToTheMenusFirstFrame{"play", "--headless", "--frames", "1"};

void FirstStart(benchmark::State& state) {
    const DataFolder data;
    for (auto _ : state) {
        state.PauseTiming();
        data.Empty();
        state.ResumeTiming();
        if (Run(ELEMENTS_EXECUTABLE, ToTheMenusFirstFrame, data) != 0) {
            state.SkipWithError("the game did not reach the menu's first frame");
            return;
        }
    }
}
BENCHMARK(FirstStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void LaterStart(benchmark::State& state) {
    const DataFolder data;
    // One whole round trip first, which saves its progress.
    if (Run(ELEMENTS_EXECUTABLE, {"play", "--headless"}, data) != 0 ||
        !std::filesystem::exists(data.path / "save.dat")) {
        state.SkipWithError("the round trip before made no save");
        return;
    }
    for (auto _ : state)
        if (Run(ELEMENTS_EXECUTABLE, ToTheMenusFirstFrame, data) != 0) {
            state.SkipWithError("the game did not reach the menu's first frame");
            return;
        }
}
BENCHMARK(LaterStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void EmptyProcess(benchmark::State& state) {
    const DataFolder data;
    for (auto _ : state)
        Run("/bin/true", {}, data);
}
BENCHMARK(EmptyProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
