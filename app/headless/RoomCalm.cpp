#include "app/headless/RoomCalm.hpp"

#include "action/character/Character.hpp"
#include "action/managers/TriggerRelay.hpp"
#include "app/headless/GameQueries.hpp"
#include "game/battle/encounters/Spawner.hpp"

#include <cmath>
#include <limits>

namespace Headless {

namespace {

float GroundDistance(Engine::Vector3 a, Engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

/// Whether the spawner's sequence has begun: it made something, or what starts it has happened (a start
/// spawner begins with the scene; an area spawner drops its listeners once entered; a chained spawner
/// begins when the one before it completes).
bool Begun(const Tessivar::Battle::Spawner& spawner) {
    using Type = Tessivar::Battle::Spawner::SpawnType;
    if (!spawner.SpawnedObjects().empty())
        return true;
    switch (spawner.spawnType) {
    case Type::Start:
        return true;
    case Type::Trigger: {
        const TopDown::TriggerRelay* area = spawner.trigger.Get();
        return area && area->onEnter.RuntimeCount() == 0;
    }
    case Type::AnotherSpawnComplete: {
        const Tessivar::Battle::Spawner* other = spawner.anotherSpawner.Get();
        return other && other->IsComplete();
    }
    }
    return false;
}

Engine::Vector3 PlaceOf(const Tessivar::Battle::Spawner& spawner) {
    const Engine::GameObject* point = spawner.spawnPoint.Get();
    return (point ? *point : spawner.Owner()).transform.Position();
}

} // namespace

std::vector<std::size_t> ValidHoldPoints(const Tessivar::Battle::BotRoute& route) {
    std::vector<std::size_t> holds;
    for (int index : route.holdPoints)
        if (index >= 0 && static_cast<std::size_t>(index) < route.waypoints.size())
            holds.push_back(static_cast<std::size_t>(index));
    return holds;
}

std::optional<std::size_t> RoomOf(const Tessivar::Battle::BotRoute& route, Engine::Vector3 position) {
    std::optional<std::size_t> nearest;
    float best = std::numeric_limits<float>::infinity();
    const std::vector<std::size_t> holds = ValidHoldPoints(route);
    for (std::size_t i = 0; i < holds.size(); ++i) {
        const float distance = GroundDistance(route.waypoints[holds[i]], position);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

RoomState LookAtRoom(Engine::World& world, const Tessivar::Battle::BotRoute& route, std::size_t hold,
                     Engine::Vector3 from) {
    RoomState state;
    float nearest = std::numeric_limits<float>::infinity();
    for (const TopDown::Character* character : world.FindObjectsOfType<TopDown::Character>()) {
        if (!IsLivingEnemy(*character))
            continue;
        const Engine::Vector3 at = character->Owner().transform.Position();
        if (RoomOf(route, at) != hold)
            continue;
        ++state.enemies;
        if (const float distance = GroundDistance(at, from); distance < nearest) {
            nearest = distance;
            state.nearestEnemy = at;
        }
    }
    // A spawner switched off with its object has stopped for good; only live ones can still spawn.
    for (const auto* spawner : world.FindObjectsOfType<Tessivar::Battle::Spawner>())
        if (spawner->Enabled() && !spawner->IsComplete() && Begun(*spawner) &&
            RoomOf(route, PlaceOf(*spawner)) == hold)
            ++state.busySpawners;
    return state;
}

} // namespace Headless
