// The frame cost of a dungeon room as the fight grows: per frame, and per enemy (the time of a frame over
// the number of enemies), so that a cost that grows faster than the fight shows as a growing per-enemy time.
#include "action/ai/AIBrain.hpp"
#include "bench/room/CountingLog.hpp"
#include "bench/room/Room.hpp"
#include "game/battle/encounters/AIActionDeathWithDamage.hpp"

#include <benchmark/benchmark.h>

namespace {

using Bench::Room;
using Bench::RoomKit;
using Bench::RoomLayout;

// Long enough for every gun to be out, every brain to have found its opponent and the shots in flight to
// reach their steady number.
constexpr int WarmUpFrames = 180;
// The last second of the warm-up, in which everybody must be firing.
constexpr int CheckedFrames = 60;

/// The room after its warm-up, or a skipped benchmark when it is not fighting as it should.
bool WarmUp(benchmark::State& state, Room& room, int enemies, RoomKit kit) {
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
    if (kit == RoomKit::Game && census.healthBars != enemies + 1) {
        state.SkipWithError("not every fighter has its health bar");
        return false;
    }
    return true;
}

void RoomFrame(benchmark::State& state, RoomLayout layout, RoomKit kit) {
    const int enemies = static_cast<int>(state.range(0));
    Bench::CountingLog log;
    Room room(Bench::PlanRoom(enemies, layout, kit));
    if (!WarmUp(state, room, enemies, kit))
        return;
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
    state.counters["locked"] = static_cast<double>(before.aiming + after.aiming) / 2;
    state.counters["in_flight"] = static_cast<double>(before.projectiles + after.projectiles) / 2;
    // Per second of game time, not of the benchmark's clock.
    state.counters["shots_per_s"] = static_cast<double>(after.shotsFired - before.shotsFired) /
                                    (static_cast<double>(state.iterations()) * Room::Step);
}

void Spread(benchmark::State& state) {
    RoomFrame(state, RoomLayout::Spread, RoomKit::Framework);
}
void Crowd(benchmark::State& state) {
    RoomFrame(state, RoomLayout::Crowd, RoomKit::Framework);
}
void Battle(benchmark::State& state) {
    RoomFrame(state, RoomLayout::Spread, RoomKit::Game);
}

/// One blast of the exploding enemy in the middle of the fight: what it costs as the room fills. It hurts
/// the same few neighbours at any size, so a growing time is time spent on the rest of the room.
void Blast(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    Bench::CountingLog log;
    Room room(Bench::PlanRoom(enemies, RoomLayout::Spread, RoomKit::Game));
    if (!WarmUp(state, room, enemies, RoomKit::Game))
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

BENCHMARK(Spread)->Name("RoomFrame/spread")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Crowd)->Name("RoomFrame/crowd")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Battle)->Name("RoomFrame/battle")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Blast)->Name("Explode")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
