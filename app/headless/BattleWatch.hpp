#pragma once

#include "action/character/Character.hpp"
#include "app/headless/EventLog.hpp"
#include "app/headless/TripRecord.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "game/battle/encounters/Door.hpp"
#include "game/battle/encounters/Spawner.hpp"
#include "game/data/PlayerProfile.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Headless {

/// Watches one visit of a dungeon scene between frames and writes its events: the start with the enemy
/// element, the battle beginning, every spawn and kill, doors opening, the hero falling and coming back,
/// the second chance, and victory with its rewards or defeat.
class BattleWatch {
public:
    explicit BattleWatch(Engine::World& world, EventLog& log);

    /// Looks at the scene after a frame; counts go into `trip`.
    void Observe(TripRecord& trip);
    /// Whether the victory or defeat screen has opened and its line is not written yet (it waits one
    /// frame, for the screen's own work): the save it makes is reported after it.
    bool ScreenPending() const { return victory == ScreenState::Seen || defeat == ScreenState::Seen; }

private:
    enum class ScreenState { Hidden, Seen, Logged };
    struct SpawnerSeen {
        Engine::Ref<Tessivar::Battle::Spawner> spawner;
        std::size_t spawned = 0;
    };
    struct EnemySeen {
        Engine::Ref<TopDown::Character> character;
        std::string name;
        std::string element;
        bool done = false;
    };

    bool Start(TripRecord& trip);
    void WatchSpawners(TripRecord& trip);
    void WatchEnemies(TripRecord& trip);
    void WatchDoors(TripRecord& trip);
    void WatchHero(TripRecord& trip);
    void WatchScreens(TripRecord& trip);
    int LivingEnemies() const;

    Engine::World& world;
    EventLog& log;
    bool started = false;
    bool battleBegun = false;
    Engine::Ref<TopDown::Character> hero;
    bool heroDead = false;
    std::optional<Tessivar::Profiles::PlayerProfile> profileAtStart;
    std::vector<SpawnerSeen> spawners;
    std::vector<EnemySeen> enemies;
    std::vector<Engine::Ref<Tessivar::Battle::Door>> openedDoors;
    bool offerShown = false;
    ScreenState victory = ScreenState::Hidden;
    ScreenState defeat = ScreenState::Hidden;
};

} // namespace Headless
