// The frame cost of a dungeon room as the fight grows: per frame, and per enemy (the time of a frame over
// the number of enemies), so that a cost that grows faster than the fight shows as a growing per-enemy time.
// Beside each room of the action framework runs its floor, the same work as plain data; the run ends with
// the ratio of the two.
#include "action/ai/AIBrain.hpp"
#include "bench/room/CountingLog.hpp"
#include "bench/room/FloorRatioReporter.hpp"
#include "bench/room/Room.hpp"
#include "bench/room/RoomFloor.hpp"
#include "game/battle/encounters/AIActionDeathWithDamage.hpp"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

using Bench::Room;
using Bench::RoomKit;
using Bench::RoomLayout;
using Bench::RoomMotion;

// Long enough for every gun to be out, every brain to have found its opponent and the shots in flight to
// reach their steady number.
constexpr int WarmUpFrames = 180;
// The last second of the warm-up, in which everybody must be firing.
constexpr int CheckedFrames = 60;

/// The room after its warm-up, or a skipped benchmark when it is not fighting as it should.
bool WarmUp(benchmark::State& state, Room& room, int enemies, RoomKit kit, RoomMotion motion) {
    for (int i = 0; i < WarmUpFrames - CheckedFrames; ++i)
        room.Frame();
    const long shotsBefore = room.Census().shotsFired;
    for (int i = 0; i < CheckedFrames; ++i)
        room.Frame();
    const Bench::RoomCensus census = room.Census();
    // Each gun fires about twice a second; a figure for a room where that does not happen would be a lie.
    if (census.enemies != enemies || census.fighting < enemies || census.shotsFired - shotsBefore < enemies) {
        state.SkipWithError("the room is not fighting; the figure would measure an idle room");
        return false;
    }
    if (motion == RoomMotion::Moving && census.moving < enemies) {
        state.SkipWithError("not every enemy is walking; the figure would measure a room standing still");
        return false;
    }
    if (kit == RoomKit::Game && census.healthBars != enemies + 1) {
        state.SkipWithError("not every fighter has its health bar");
        return false;
    }
    return true;
}

/// Bytes of the heap in use now.
double HeapInUse() {
    return static_cast<double>(mallinfo2().uordblks);
}

void RoomFrame(benchmark::State& state, RoomLayout layout, RoomKit kit, RoomMotion motion) {
    const int enemies = static_cast<int>(state.range(0));
    Bench::CountingLog log;
    const double heapBefore = HeapInUse();
    Room room(Bench::PlanRoom(enemies, layout, kit, motion));
    if (!WarmUp(state, room, enemies, kit, motion))
        return;
    // What the room holds in the middle of the fight, its scene, content and shots in flight.
    const double roomBytes = HeapInUse() - heapBefore;
    const Bench::RoomCensus before = room.Census();
    for (auto _ : state)
        room.Frame();
    const Bench::RoomCensus after = room.Census();
    if (log.Errors() > 0) {
        state.SkipWithError(("the room logged errors: " + log.FirstError()).c_str());
        return;
    }
    using benchmark::Counter;
    state.counters["per_enemy"] = Counter(enemies, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["fighting"] = static_cast<double>(before.fighting + after.fighting) / 2 / enemies;
    state.counters["moving"] = static_cast<double>(before.moving + after.moving) / 2 / enemies;
    state.counters["heap_mb"] = roomBytes / (1 << 20);
    state.counters["locked"] = static_cast<double>(before.aiming + after.aiming) / 2;
    state.counters["in_flight"] = static_cast<double>(before.projectiles + after.projectiles) / 2;
    // Per second of game time, not of the benchmark's clock.
    state.counters["shots_per_s"] = static_cast<double>(after.shotsFired - before.shotsFired) /
                                    (static_cast<double>(state.iterations()) * Room::Step);
}

void Spread(benchmark::State& state) {
    RoomFrame(state, RoomLayout::Spread, RoomKit::Framework, RoomMotion::Standing);
}
void SpreadMoving(benchmark::State& state) {
    RoomFrame(state, RoomLayout::Spread, RoomKit::Framework, RoomMotion::Moving);
}
void Crowd(benchmark::State& state) {
    RoomFrame(state, RoomLayout::Crowd, RoomKit::Framework, RoomMotion::Standing);
}
void Battle(benchmark::State& state) {
    RoomFrame(state, RoomLayout::Spread, RoomKit::Game, RoomMotion::Standing);
}
void BattleMoving(benchmark::State& state) {
    RoomFrame(state, RoomLayout::Spread, RoomKit::Game, RoomMotion::Moving);
}

/// The floor of a framework room, warmed up and checked as the room is.
void FloorFrame(benchmark::State& state, RoomLayout layout, RoomMotion motion) {
    const int enemies = static_cast<int>(state.range(0));
    const double heapBefore = HeapInUse();
    Bench::RoomFloor floor(Bench::PlanRoom(enemies, layout, RoomKit::Framework, motion));
    for (int i = 0; i < WarmUpFrames - CheckedFrames; ++i)
        floor.Frame();
    const long shotsBefore = floor.ShotsFired();
    for (int i = 0; i < CheckedFrames; ++i)
        floor.Frame();
    if (floor.Fighting() < enemies || floor.ShotsFired() - shotsBefore < enemies ||
        (motion == RoomMotion::Moving && floor.Moving() < enemies)) {
        state.SkipWithError("the floor is not fighting as its room does");
        return;
    }
    const double floorBytes = HeapInUse() - heapBefore;
    const int movingBefore = floor.Moving();
    const std::size_t inFlightBefore = floor.ShotsInFlight();
    const long firedBefore = floor.ShotsFired();
    for (auto _ : state)
        floor.Frame();
    using benchmark::Counter;
    state.counters["per_enemy"] = Counter(enemies, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["fighting"] = static_cast<double>(floor.Fighting()) / enemies;
    state.counters["moving"] = static_cast<double>(movingBefore + floor.Moving()) / 2 / enemies;
    state.counters["heap_mb"] = floorBytes / (1 << 20);
    state.counters["in_flight"] = static_cast<double>(inFlightBefore + floor.ShotsInFlight()) / 2;
    state.counters["shots_per_s"] = static_cast<double>(floor.ShotsFired() - firedBefore) /
                                    (static_cast<double>(state.iterations()) * Room::Step);
}

void SpreadFloor(benchmark::State& state) {
    FloorFrame(state, RoomLayout::Spread, RoomMotion::Standing);
}
void SpreadMovingFloor(benchmark::State& state) {
    FloorFrame(state, RoomLayout::Spread, RoomMotion::Moving);
}
void CrowdFloor(benchmark::State& state) {
    FloorFrame(state, RoomLayout::Crowd, RoomMotion::Standing);
}

/// One blast of the exploding enemy in the middle of the fight: what it costs as the room fills. It hurts
/// the same few neighbours at any size, so a growing time is time spent on the rest of the room.
void Blast(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    Bench::CountingLog log;
    Room room(Bench::PlanRoom(enemies, RoomLayout::Spread, RoomKit::Game));
    if (!WarmUp(state, room, enemies, RoomKit::Game, RoomMotion::Standing))
        return;
    auto* brain = room.World().FindObjectOfType<TopDown::AIBrain>();
    auto& bomber = brain->Owner().AddComponent<Tessivar::Battle::AIActionDeathWithDamage>();
    bomber.radius = 4;
    bomber.Initialization();
    for (auto _ : state)
        bomber.Explode();
    if (log.Errors() > 0)
        state.SkipWithError(("the blast logged errors: " + log.FirstError()).c_str());
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
}

// Each room beside its floor, so that both figures come from the same minutes of a shared machine.
BENCHMARK(Spread)->Name("RoomFrame/spread")->Apply(Sizes);
BENCHMARK(SpreadFloor)->Name("RoomFloor/spread")->Apply(Sizes);
BENCHMARK(SpreadMoving)->Name("RoomFrame/spread-moving")->Apply(Sizes);
BENCHMARK(SpreadMovingFloor)->Name("RoomFloor/spread-moving")->Apply(Sizes);
BENCHMARK(Crowd)->Name("RoomFrame/crowd")->Apply(Sizes);
BENCHMARK(CrowdFloor)->Name("RoomFloor/crowd")->Apply(Sizes);
BENCHMARK(Battle)->Name("RoomFrame/battle")->Apply(Sizes);
BENCHMARK(BattleMoving)->Name("RoomFrame/battle-moving")->Apply(Sizes);
BENCHMARK(Blast)->Name("Explode")->Apply(Sizes);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Bench::FloorRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
