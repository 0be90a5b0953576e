#include "bench/room/RoomFloor.hpp"

#include "bench/room/Room.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/ShapeOverlap.hpp"
#include "engine/physics/ShapeRaycast.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Bench {

namespace {

using namespace RoomNumbers;
using Engine::Vector2;

constexpr float Step = Room::Step;
constexpr int WallCount = 4;
constexpr int MaxPushes = 8;

Engine::LayerMask TargetsOf(const RoomPlan& plan, int layer) {
    using namespace RoomLayers;
    const bool spread = plan.layout == RoomLayout::Spread;
    Engine::LayerMask mask = Engine::LayerMask::None();
    if (layer == Hero)
        return spread ? mask.With(Red).With(Blue) : mask.With(Red);
    if (layer == Red)
        return spread ? mask.With(Hero).With(Blue) : mask.With(Hero);
    return mask.With(Hero).With(Red);
}

float Length(Vector2 v) {
    return std::sqrt(Engine::Dot(v, v));
}

Engine::Bounds2 Around(Vector2 center, float half) {
    return Engine::Bounds2::Around(center, {half, half});
}

} // namespace

RoomFloor::RoomFloor(const RoomPlan& roomPlan)
    : plan(roomPlan), grid(Engine::PhysicsWorld::DefaultCellSize), closeIn(CloseInDistance(roomPlan)),
      shotLife(ShotLifeTime(roomPlan.reach)) {
    Fighter hero;
    hero.layer = RoomLayers::Hero;
    hero.hero = true;
    hero.interval = HeroInterval;
    fighters.push_back(hero);
    GunIntervalSpread spread;
    for (const EnemyPlacement& enemy : plan.enemies) {
        Fighter grunt;
        grunt.position = Engine::Planar(enemy.position);
        grunt.layer = enemy.templateName == "RedGrunt" ? RoomLayers::Red : RoomLayers::Blue;
        grunt.interval = GruntInterval * spread.Next();
        fighters.push_back(grunt);
    }
    for (Fighter& fighter : fighters)
        fighter.targets = TargetsOf(plan, fighter.layer);
    const float h = plan.halfSide;
    const float across = 2 * h + 2;
    const Vector2 centres[] = {{0, h + 0.5f}, {0, -h - 0.5f}, {h + 0.5f, 0}, {-h - 0.5f, 0}};
    const Vector2 halves[] = {{across / 2, 0.5f}, {across / 2, 0.5f}, {0.5f, across / 2}, {0.5f, across / 2}};
    for (int i = 0; i < WallCount; ++i) {
        walls.push_back(Engine::OrientedBox{centres[i], halves[i]});
        grid.Place(static_cast<Engine::SpatialGrid::Id>(fighters.size() + i), Engine::BoundsOf(walls.back()),
                   RoomLayers::Walls);
    }
}

Engine::SpatialGrid::Id RoomFloor::ShotId(std::size_t index) const {
    return static_cast<Engine::SpatialGrid::Id>(fighters.size() + WallCount + index);
}

Engine::PlanarShape RoomFloor::ShapeOf(Engine::SpatialGrid::Id id) const {
    if (id < fighters.size())
        return Engine::Circle{fighters[id].position, FighterRadius};
    return walls[id - fighters.size()];
}

int RoomFloor::Fighting() const {
    return static_cast<int>(std::count_if(fighters.begin() + 1, fighters.end(),
                                          [](const Fighter& f) { return f.opponent >= 0; }));
}

int RoomFloor::Moving() const {
    return static_cast<int>(
        std::count_if(fighters.begin() + 1, fighters.end(), [](const Fighter& f) { return f.walked; }));
}

bool RoomFloor::LineOfSight(Vector2 from, Vector2 to) {
    const Vector2 between = to - from;
    const float length = Length(between);
    if (!(length > 0))
        return true;
    const Vector2 direction = between * (1.0f / length);
    float nearest = std::numeric_limits<float>::infinity();
    const std::size_t firstWall = fighters.size();
    grid.WalkRay(
        from, direction, length,
        [&](Engine::SpatialGrid::Id id) {
            if (auto hit = Engine::Raycast(walls[id - firstWall], from, direction, length))
                nearest = std::min(nearest, hit->distance);
            return nearest;
        },
        Engine::SpatialGrid::GroupMask{1} << RoomLayers::Walls);
    return nearest >= length;
}

int RoomFloor::Nearest(int self, Engine::LayerMask targets) {
    const Vector2 at = fighters[self].position;
    found.clear();
    grid.Query(Around(at, plan.reach), found, targets.bits);
    int nearest = -1;
    float best = std::numeric_limits<float>::infinity();
    for (Engine::SpatialGrid::Id id : found) {
        const int other = static_cast<int>(id);
        if (other == self)
            continue;
        const float distance = Length(fighters[other].position - at);
        if (distance - FighterRadius >= plan.reach || distance >= best ||
            !LineOfSight(at, fighters[other].position))
            continue;
        best = distance;
        nearest = other;
    }
    return nearest;
}

void RoomFloor::Chase(Fighter& fighter, int self) {
    const Vector2 toward = fighters[fighter.opponent].position - fighter.position;
    const float length = Length(toward);
    if (length <= closeIn)
        return;
    fighter.walked = true;
    Engine::PlanarShape body =
        Engine::Circle{fighter.position + toward * (WalkSpeed * Step / length), FighterRadius};
    const auto solids = Engine::SpatialGrid::GroupMask{(1u << RoomLayers::Hero) | (1u << RoomLayers::Red) |
                                                       (1u << RoomLayers::Blue) | (1u << RoomLayers::Walls)};
    for (int push = 0; push < MaxPushes; ++push) {
        found.clear();
        grid.Query(Engine::BoundsOf(body), found, solids);
        std::optional<Engine::Contact> deepest;
        for (Engine::SpatialGrid::Id id : found) {
            if (static_cast<int>(id) == self)
                continue;
            if (auto contact = Engine::Penetration(body, ShapeOf(id));
                contact && (!deepest || contact->depth > deepest->depth))
                deepest = contact;
        }
        if (!deepest)
            break;
        body = Engine::Translated(body, deepest->normal * deepest->depth);
    }
    fighter.position = Engine::CenterOf(body);
    // Seen by the others' moves at once, as the engine's mover refreshes its collider.
    grid.Place(static_cast<Engine::SpatialGrid::Id>(self), Around(fighter.position, FighterRadius),
               fighter.layer);
}

void RoomFloor::Fire(int self) {
    const Fighter& fighter = fighters[self];
    const Vector2 toward = fighters[fighter.aimed].position - fighter.position;
    const float length = Length(toward);
    if (!(length > 0))
        return;
    const Vector2 direction = toward * (1.0f / length);
    shots.push_back({fighter.position + direction * MuzzleOffset, direction, 0, self, fighter.targets});
    ++shotsFired;
}

bool RoomFloor::Touches(const Shot& shot) {
    found.clear();
    grid.Query(Around(shot.position, ShotRadius), found, shot.targets.With(RoomLayers::Walls).bits);
    const Engine::PlanarShape self = Engine::Circle{shot.position, ShotRadius};
    for (Engine::SpatialGrid::Id id : found) {
        if (static_cast<int>(id) == shot.shooter)
            continue;
        if (Engine::Overlaps(self, ShapeOf(id)))
            return true;
    }
    return false;
}

bool RoomFloor::Fly(Shot& shot) {
    shot.age += Step;
    if (shot.age >= shotLife)
        return false;
    const float distance = ShotSpeed * Step;
    float nearest = std::numeric_limits<float>::infinity();
    int hit = -1;
    grid.WalkRay(
        shot.position, shot.direction, distance,
        [&](Engine::SpatialGrid::Id id) {
            if (auto h = Engine::Raycast(ShapeOf(id), shot.position, shot.direction, distance);
                h && h->distance < nearest) {
                nearest = h->distance;
                hit = static_cast<int>(id);
            }
            return nearest;
        },
        shot.targets.With(RoomLayers::Walls).bits);
    if (hit >= 0 && hit != shot.shooter)
        return false;
    shot.position = shot.position + shot.direction * distance;
    return true;
}

void RoomFloor::Frame() {
    time += Step;
    // The physics step: every pose into the grid, then the shots' trigger tests.
    for (std::size_t i = 0; i < fighters.size(); ++i)
        grid.Place(static_cast<Engine::SpatialGrid::Id>(i), Around(fighters[i].position, FighterRadius),
                   fighters[i].layer);
    for (std::size_t i = 0; i < shots.size(); ++i)
        grid.Place(ShotId(i), Around(shots[i].position, ShotRadius), RoomLayers::Shots + Engine::LayerCount);
    for (std::size_t i = shots.size(); i < placedShots; ++i)
        grid.Remove(ShotId(i));
    placedShots = static_cast<std::uint32_t>(shots.size());
    std::erase_if(shots, [&](const Shot& shot) { return Touches(shot); });

    // The brains, the movers and the guns.
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        Fighter& fighter = fighters[i];
        const int self = static_cast<int>(i);
        if (!fighter.hero) {
            if (time >= fighter.nextLook) {
                fighter.opponent = Nearest(self, fighter.targets);
                fighter.nextLook = time + LookInterval;
            }
            fighter.walked = false;
            if (fighter.opponent >= 0)
                Chase(fighter, self);
        }
        if (time >= fighter.nextScan) {
            fighter.aimed = Nearest(self, fighter.targets);
            fighter.nextScan = time + LookInterval;
        }
        const bool triggerHeld = fighter.hero || fighter.opponent >= 0;
        if (triggerHeld && fighter.aimed >= 0 && time >= fighter.nextShot) {
            Fire(self);
            fighter.nextShot = time + fighter.interval;
        }
    }
    // The shots' sweeps.
    std::erase_if(shots, [&](Shot& shot) { return !Fly(shot); });
}

} // namespace Bench
