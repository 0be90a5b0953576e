#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "game/battle/encounters/BotRoute.hpp"

#include <optional>
#include <vector>

namespace Headless {

/// What keeps a room of the bot's route from being calm. The rooms are the route's hold points: an
/// enemy or a spawner belongs to the hold point nearest to it (a spawner by its spawn point), so that
/// enemies left in rooms already passed, or waiting in rooms to come, do not hold the bot up.
struct RoomState {
    /// Living enemies of the room.
    int enemies = 0;
    /// Spawners of the room that have begun and are not complete.
    int busySpawners = 0;
    /// The living enemy of the room nearest to `from`, if any.
    std::optional<Engine::Vector3> nearestEnemy;

    bool Calm() const { return enemies == 0 && busySpawners == 0; }
};

/// The state of the room around the route's hold point `hold` (an index into `ValidHoldPoints(route)`), with
/// the nearest enemy measured from `from`.
RoomState LookAtRoom(Engine::World& world, const Tessivar::Battle::BotRoute& route, std::size_t hold,
                     Engine::Vector3 from);

/// The index into `ValidHoldPoints(route)` of the hold point nearest to `position` (on the ground plane; the
/// earlier one on a tie), or none when the route has no valid hold point.
std::optional<std::size_t> RoomOf(const Tessivar::Battle::BotRoute& route, Engine::Vector3 position);

/// The route's hold points that name a waypoint, in order (indexes into `route.waypoints`); others are
/// ignored.
std::vector<std::size_t> ValidHoldPoints(const Tessivar::Battle::BotRoute& route);

} // namespace Headless
