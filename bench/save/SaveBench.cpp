// The save file: the stream alone (serialise, read back, and the format reader without the mapping to the
// profile), and the game container's save and load with the file on disk. Profiles of 2 entries (a new
// player) and 14 (every element kind).
#include "bench/save/Profiles.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/nrbf/Reader.hpp"
#include "engine/system/Folders.hpp"
#include "game/data/DataTypes.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/utils/serialization/BinarySerializer.hpp"

#include <benchmark/benchmark.h>

namespace {

using Tessivar::Common::DependencyContainer;
using Tessivar::Profiles::PlayerProfile;

/// Drops the log's lines: every save after the first warns that it replaces the file.
class SilentLog final : public Engine::LogSink {
public:
    SilentLog() : previous(Engine::Log::SetSink(this)) {}
    ~SilentLog() override { Engine::Log::SetSink(previous); }
    SilentLog(const SilentLog&) = delete;
    SilentLog& operator=(const SilentLog&) = delete;
    void Write(Engine::LogLevel, std::string_view) override {}

private:
    Engine::LogSink* previous;
};

void SetBytes(benchmark::State& state, std::size_t size) {
    state.counters["bytes"] = static_cast<double>(size);
}

void Serialize(benchmark::State& state) {
    Tessivar::RegisterDataTypes();
    const auto profile = Bench::ProfileWith(static_cast<int>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = Tessivar::Utils::SerializeToBytes(profile);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    SetBytes(state, size);
}

void Read(benchmark::State& state) {
    Tessivar::RegisterDataTypes();
    const auto bytes =
        Tessivar::Utils::SerializeToBytes(Bench::ProfileWith(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        std::shared_ptr<PlayerProfile> read;
        if (!Tessivar::Utils::TryDeserialize(bytes, read)) {
            state.SkipWithError("the stream does not read back");
            return;
        }
        benchmark::DoNotOptimize(read.get());
    }
    SetBytes(state, bytes.size());
}

void ParseOnly(benchmark::State& state) {
    Tessivar::RegisterDataTypes();
    const auto bytes =
        Tessivar::Utils::SerializeToBytes(Bench::ProfileWith(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto graph = Engine::Nrbf::Read(bytes);
        benchmark::DoNotOptimize(&graph);
    }
    SetBytes(state, bytes.size());
}

/// A container with the profile, saving to a fresh data folder (on the temporary folder's disk).
struct ContainerFixture {
    explicit ContainerFixture(int entries) {
        Tessivar::RegisterDataTypes();
        DependencyContainer::Instance().PlayerProfile = Bench::ProfileWith(entries);
    }
    SilentLog log;
    Engine::ScopedDataFolder data;
    Engine::World world;
};

void ContainerSave(benchmark::State& state) {
    ContainerFixture fixture(static_cast<int>(state.range(0)));
    for (auto _ : state)
        DependencyContainer::Instance().Save();
}

void ContainerLoad(benchmark::State& state) {
    ContainerFixture fixture(static_cast<int>(state.range(0)));
    DependencyContainer& container = DependencyContainer::Instance();
    container.Save();
    for (auto _ : state) {
        container.PlayerProfile.reset();
        container.Load();
        if (!container.PlayerProfile) {
            state.SkipWithError("the save file does not load");
            return;
        }
    }
}

BENCHMARK(Serialize)->Name("SaveStream/Serialize")->Arg(2)->Arg(14)->Unit(benchmark::kMicrosecond);
BENCHMARK(Read)->Name("SaveStream/Read")->Arg(2)->Arg(14)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseOnly)->Name("SaveStream/ReadFormatOnly")->Arg(2)->Arg(14)->Unit(benchmark::kMicrosecond);
BENCHMARK(ContainerSave)->Name("DependencyContainer/Save")->Arg(2)->Arg(14)->Unit(benchmark::kMicrosecond);
BENCHMARK(ContainerLoad)->Name("DependencyContainer/Load")->Arg(2)->Arg(14)->Unit(benchmark::kMicrosecond);

} // namespace
