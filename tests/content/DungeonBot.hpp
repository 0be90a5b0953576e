#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ContentTests {

class ContentWorld;

/// How a walk through a dungeon ended.
enum class Outcome { Victory, Defeat, OutOfTime };

/// What a walk through a dungeon saw.
struct RunReport {
    Outcome outcome = Outcome::OutOfTime;
    /// Game seconds from the dungeon's start to the victory or defeat screen.
    float seconds = 0;
    /// Times the second chance brought the hero back.
    int revivals = 0;
    /// The hero's health when the run ended.
    int healthAtEnd = 0;
    /// Waypoints reached, of how many the route has.
    std::size_t waypointsReached = 0;
    std::size_t waypoints = 0;
    /// The errors the world had logged when the run ended.
    std::vector<std::string> errors;
};

/// Plays the dungeon scene that is active in `world` the way a player who follows the scene's bot route
/// would: taps the start screen's button, walks the hero from waypoint to waypoint, waits at each hold point
/// until the room is calm (no living enemy within 40 units and no spawner at work, for a second and a half),
/// lets the auto attack fight, takes the second chance, and stops at the victory or defeat screen, for at
/// most `limitSeconds` of game time. Nothing else touches the game: what happens is the content's doing.
RunReport PlayDungeon(ContentWorld& world, float limitSeconds = 600);

} // namespace ContentTests
