#pragma once

#include "bench/room/RoomPlan.hpp"
#include "engine/core/World.hpp"
#include "engine/system/Folders.hpp"

#include <cstdint>
#include <filesystem>
#include <unordered_set>
#include <vector>

namespace Bench {

/// What a room is doing at one moment.
struct RoomCensus {
    /// Enemies (characters with an AI brain).
    int enemies = 0;
    /// Enemies whose brain is in its fighting state (it has an opponent in reach).
    int fighting = 0;
    /// Enemies that walked in the last frame (their mover moved and slid them, or a neighbour they press
    /// against held them where they were).
    int moving = 0;
    /// Guns, the hero's included, whose auto-aim is locked on someone.
    int aiming = 0;
    /// Shots in flight.
    int projectiles = 0;
    /// Health bars on screen (the game's kit gives every fighter one).
    int healthBars = 0;
    /// Shots fired by the guns counted so far (see `Room::Census`).
    long shotsFired = 0;
};

/// A dungeon room with a hero and `plan`'s enemies, loaded from content written to a temporary folder, run
/// at a fixed step of 1/60 s.
class Room {
public:
    static constexpr float Step = 1.0f / 60;

    explicit Room(const RoomPlan& plan);
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    /// One frame.
    void Frame();
    /// Counts what the room holds now (walks the whole scene: not for the measured loop). From here on the
    /// shots of every gun out now are counted too, the hero's among them.
    RoomCensus Census();
    /// The world the room runs in.
    Engine::World& World() { return world; }

private:
    /// After the first frame, when the grunts' guns are out: spreads their intervals.
    void SpreadGuns();
    /// Counts the shots of the guns not counted yet.
    void CountShots();

    std::filesystem::path folder;
    // The game's container reads and writes the save: never the user's.
    Engine::ScopedDataFolder data;
    long shotsFired = 0;
    bool gunsSpread = false;
    // By object id: a new gun may take the memory of one that went.
    std::unordered_set<std::uint64_t> countedGuns;
    // Last: the guns' handlers count into the fields above until the world is gone.
    Engine::World world;
    std::vector<Engine::Connection> shotCounters;
};

} // namespace Bench
