#pragma once

#include "bench/room/RoomPlan.hpp"
#include "engine/core/World.hpp"
#include "engine/system/Folders.hpp"

#include <filesystem>

namespace Bench {

/// What a room is doing at one moment.
struct RoomCensus {
    /// Enemies (characters with an AI brain).
    int enemies = 0;
    /// Enemies whose brain is in its fighting state (it has an opponent in reach).
    int fighting = 0;
    /// Guns, the hero's included, whose auto-aim is locked on someone.
    int aiming = 0;
    /// Shots in flight.
    int projectiles = 0;
    /// Health bars on screen (the game's kit gives every fighter one).
    int healthBars = 0;
    /// Shots fired since the room was made.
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
    /// Counts what the room holds now (walks the whole scene: not for the measured loop).
    RoomCensus Census();
    /// The world the room runs in.
    Engine::World& World() { return world; }

private:
    /// Once the guns are out: counts their shots, and spreads their intervals a little so that the whole
    /// room does not fire in the same frame.
    void WatchGuns();

    std::filesystem::path folder;
    // The game's container reads and writes the save: never the user's.
    Engine::ScopedDataFolder data;
    long shotsFired = 0;
    bool gunsWatched = false;
    // Last: the guns' handlers count into the fields above until the world is gone.
    Engine::World world;
};

} // namespace Bench
