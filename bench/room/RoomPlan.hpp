#pragma once

#include "engine/core/Math.hpp"

#include <cstdint>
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

/// Whether the enemies walk once they are in a fight.
enum class RoomMotion {
    /// They close in to a little short of their opponent and stand there shooting (in the crowd they
    /// shoot from where they were placed): after the warm-up almost nobody moves.
    Standing,
    /// They chase their opponent into contact and keep pressing, sliding around each other, so that every
    /// enemy moves (and slides against the others) in every frame.
    Moving,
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
    RoomMotion motion = RoomMotion::Standing;
    std::vector<EnemyPlacement> enemies;
    /// Half the side of the square inside the walls; the hero stands at its centre.
    float halfSide = 0;
    /// How far enemies look for opponents and their guns scan.
    float reach = 0;
};

/// The fighters' and their guns' numbers, the same in the room's content and in its floor.
namespace RoomNumbers {
inline constexpr float FighterRadius = 0.5f;
inline constexpr float ShotRadius = 0.2f;
inline constexpr float ShotSpeed = 20;
inline constexpr float WalkSpeed = 3;
/// How far in front of its shooter a shot appears.
inline constexpr float MuzzleOffset = 0.7f;
/// Seconds between a grunt's shots and between the hero's, before the spread of `GunIntervalSpread`.
inline constexpr float GruntInterval = 0.5f;
inline constexpr float HeroInterval = 0.2f;
/// Seconds between a brain's looks for an opponent, and between a gun's scans for a target.
inline constexpr float LookInterval = 0.2f;
/// Seconds a shot flies: a little beyond the reach.
constexpr float ShotLifeTime(float reach) {
    return reach * 1.2f / ShotSpeed;
}
} // namespace RoomNumbers

/// The factors (0.8 to 1.2) that spread the grunts' gun intervals, one per gun in the order of the room's
/// enemies, so that the whole room does not fire in the same frame. A fixed sequence: every run measures
/// the same fight.
class GunIntervalSpread {
public:
    float Next();

private:
    std::uint32_t state = 12345;
};

/// Layer numbers of the room.
namespace RoomLayers {
inline constexpr int Hero = 8;
inline constexpr int Red = 9;
inline constexpr int Walls = 10;
inline constexpr int Shots = 11;
inline constexpr int Blue = 12;
} // namespace RoomLayers

/// How far short of its opponent a chasing enemy stops.
float CloseInDistance(const RoomPlan& plan);

/// The plan for `enemies` enemies in `layout`, made of `kit`, moving as `motion` says.
RoomPlan PlanRoom(int enemies, RoomLayout layout, RoomKit kit = RoomKit::Framework,
                  RoomMotion motion = RoomMotion::Standing);

} // namespace Bench
