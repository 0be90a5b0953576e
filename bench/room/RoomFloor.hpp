#pragma once

#include "bench/room/RoomPlan.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/PlanarShape.hpp"
#include "engine/physics/SpatialGrid.hpp"

#include <cstdint>
#include <vector>

namespace Bench {

/// The least a frame of a room can cost: the room of a `RoomPlan` run as plain data (fighters and shots in
/// arrays, no objects, components or handles) with the same grid, the same queries and the same moves as
/// the engine's room makes: every fighter's look for an opponent and its gun's scan for a target (an overlap
/// query and a line of sight each), the chase with move-and-slide against the solid colliders, the shots'
/// sweep rays and their trigger tests. What the floor leaves out is what the engine adds.
class RoomFloor {
public:
    explicit RoomFloor(const RoomPlan& plan);

    /// One frame of 1/60 s.
    void Frame();

    int Enemies() const { return static_cast<int>(fighters.size()) - 1; }
    /// Enemies with an opponent.
    int Fighting() const;
    /// Enemies that walked in the last frame.
    int Moving() const;
    /// Shots fired since the floor was made.
    long ShotsFired() const { return shotsFired; }
    std::size_t ShotsInFlight() const { return shots.size(); }

private:
    struct Fighter {
        Engine::Vector2 position;
        int layer = 0;
        Engine::LayerMask targets;
        bool hero = false;
        int opponent = -1; // the brain's
        int aimed = -1;    // the gun's
        double nextLook = 0;
        double nextScan = 0;
        double nextShot = 0;
        float interval = 0;
        bool walked = false;
    };
    struct Shot {
        Engine::Vector2 position;
        Engine::Vector2 direction;
        float age = 0;
        int shooter = 0;
        Engine::LayerMask targets;
    };

    static constexpr std::uint32_t NoId = 0xFFFFFFFFu;

    /// The nearest fighter on `targets` within `reach` of `self` in line of sight, or -1.
    int Nearest(int self, Engine::LayerMask targets);
    bool LineOfSight(Engine::Vector2 from, Engine::Vector2 to);
    void Chase(Fighter& fighter, int self);
    void Fire(int self);
    /// Moves the shot; false when it hit something or its time ran out.
    bool Fly(Shot& shot);
    /// True when the shot overlaps a fighter it may hurt.
    bool Touches(const Shot& shot);
    Engine::SpatialGrid::Id ShotId(std::size_t index) const;
    /// The footprint of a fighter or a wall.
    Engine::PlanarShape ShapeOf(Engine::SpatialGrid::Id id) const;

    RoomPlan plan;
    Engine::SpatialGrid grid;
    std::vector<Fighter> fighters;
    std::vector<Engine::PlanarShape> walls;
    std::vector<Shot> shots;
    std::vector<Engine::SpatialGrid::Id> found;
    std::uint32_t placedShots = 0;
    double time = 0;
    float closeIn = 0;
    float shotLife = 0;
    long shotsFired = 0;
};

} // namespace Bench
