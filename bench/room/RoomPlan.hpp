#pragma once

#include "engine/core/Math.hpp"

#include <string>
#include <vector>

namespace Bench {

/// How the enemies of a benchmark room are set out.
enum class RoomLayout {
    /// Two factions in a checkerboard at a fixed spacing, so the room grows with the fight: every enemy has
    /// the same few opponents in reach, whatever the count, and fights all the time.
    Spread,
    /// One faction filling a room of fixed size around the hero, all of them shooting at the hero from
    /// where they stand: the room gets denser as the count grows.
    Crowd,
};

/// Which components the fighters are made of.
enum class RoomKit {
    /// The action framework's alone: health, characters, brains, guns with auto-aim, projectiles.
    Framework,
    /// The game's battle on top: elements on every fighter and on their shots, elemental damage (every hit
    /// looks up the level manager's configuration), a health bar per fighter that follows it on screen,
    /// the game's level manager and the hero's automatic attack.
    Game,
};

/// One enemy to place.
struct EnemyPlacement {
    std::string templateName;
    Engine::Vector3 position;
};

/// Where everything in a benchmark room goes.
struct RoomPlan {
    RoomLayout layout = RoomLayout::Spread;
    RoomKit kit = RoomKit::Framework;
    std::vector<EnemyPlacement> enemies;
    /// Half the side of the square inside the walls; the hero stands at its centre.
    float halfSide = 0;
    /// How far enemies look for opponents and their guns scan.
    float reach = 0;
};

/// Layer numbers of the room.
namespace RoomLayers {
inline constexpr int Hero = 8;
inline constexpr int Red = 9;
inline constexpr int Walls = 10;
inline constexpr int Shots = 11;
inline constexpr int Blue = 12;
} // namespace RoomLayers

/// The plan for `enemies` enemies in `layout`, made of `kit`.
RoomPlan PlanRoom(int enemies, RoomLayout layout, RoomKit kit = RoomKit::Framework);

} // namespace Bench
