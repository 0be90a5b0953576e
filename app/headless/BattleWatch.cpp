#include "app/headless/BattleWatch.hpp"

#include "app/headless/AuthoredField.hpp"
#include "app/headless/Counted.hpp"
#include "app/headless/GameQueries.hpp"
#include "app/headless/ProfileText.hpp"
#include "game/analytics/ElementName.hpp"
#include "game/battle/CharacterElementalType.hpp"
#include "game/battle/LevelManager.hpp"
#include "game/battle/ui/UILose.hpp"
#include "game/battle/ui/UITryAgain.hpp"
#include "game/battle/ui/UIVictory.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace Headless {

using Tessivar::Analytics::ElementName;

BattleWatch::BattleWatch(Engine::World& owner, EventLog& events) : world(owner), log(events) {
}

void BattleWatch::Observe(TripRecord& trip) {
    if (!started && !Start(trip))
        return;
    if (!battleBegun) {
        const auto* level = Tessivar::Battle::LevelManager::Instance(world);
        if (level && !level->IsFreeze) {
            battleBegun = true;
            log.Event("battle begins");
        }
    }
    WatchSpawners(trip);
    WatchEnemies(trip);
    WatchDoors(trip);
    WatchHero(trip);
    WatchScreens(trip);
}

bool BattleWatch::Start(TripRecord& trip) {
    TopDown::Character* found = FindHero(world);
    Tessivar::Common::DependencyContainer* container = FindContainer(world);
    if (!found || !container || !container->PlayerProfile)
        return false;
    started = true;
    hero = found;
    profileAtStart = Snapshot(*container->PlayerProfile);
    trip.dungeonScene = world.ActiveScene().Name();
    trip.dungeonIndex = container->PlayerProfile->dungeon;
    try {
        trip.enemy = container->LevelType();
    } catch (const std::exception&) {
        trip.enemy = Tessivar::Configs::EElementType::None;
    }
    const auto* element = found->Owner().GetComponent<Tessivar::Battle::CharacterElementalType>();
    log.Event(fmt::format("dungeon start: {} (dungeon {}), enemy element {}; hero {} level {}, health {}",
                          trip.dungeonScene, trip.dungeonIndex, ElementName(trip.enemy),
                          ElementOf(found->Owner()), element ? element->Level : 0, HealthOf(*found)));
    return true;
}

void BattleWatch::WatchSpawners(TripRecord& trip) {
    for (Tessivar::Battle::Spawner* spawner :
         world.FindObjectsOfType<Tessivar::Battle::Spawner>(Engine::Include::Inactive)) {
        auto seen = std::find_if(spawners.begin(), spawners.end(),
                                 [&](const SpawnerSeen& s) { return s.spawner.Get() == spawner; });
        if (seen == spawners.end())
            seen = spawners.insert(spawners.end(), SpawnerSeen{spawner, 0});
        const auto& made = spawner->SpawnedObjects();
        for (; seen->spawned < made.size(); ++seen->spawned) {
            ++trip.spawns;
            const Engine::GameObject* object = made[seen->spawned].Get();
            if (!object)
                continue;
            log.Event(fmt::format("spawned {} ({}) by {}", DisplayName(*object), ElementOf(*object),
                                  DisplayName(spawner->Owner())));
        }
    }
}

int BattleWatch::LivingEnemies() const {
    return static_cast<int>(std::count_if(enemies.begin(), enemies.end(), [](const EnemySeen& e) {
        const TopDown::Character* c = e.character.Get();
        return !e.done && c && IsLivingEnemy(*c);
    }));
}

void BattleWatch::WatchEnemies(TripRecord& trip) {
    for (TopDown::Character* character : world.FindObjectsOfType<TopDown::Character>()) {
        if (!IsLivingEnemy(*character))
            continue;
        const bool known = std::any_of(enemies.begin(), enemies.end(),
                                       [&](const EnemySeen& e) { return e.character.Get() == character; });
        if (!known)
            enemies.push_back({character, DisplayName(character->Owner()), ElementOf(character->Owner())});
    }
    for (EnemySeen& enemy : enemies) {
        if (enemy.done)
            continue;
        const TopDown::Character* character = enemy.character.Get();
        // A dead enemy may already be gone: removal right after death destroys it within the frame.
        if (character && !character->IsDead())
            continue;
        enemy.done = true;
        ++trip.kills;
        log.Event(fmt::format("killed {} ({}); {} alive", enemy.name, enemy.element,
                              Counted(LivingEnemies(), "enemy", "enemies")));
    }
}

void BattleWatch::WatchDoors(TripRecord& trip) {
    for (Tessivar::Battle::Door* door :
         world.FindObjectsOfType<Tessivar::Battle::Door>(Engine::Include::Inactive)) {
        if (!door->IsOpened())
            continue;
        if (std::any_of(openedDoors.begin(), openedDoors.end(),
                        [&](const auto& d) { return d.Get() == door; }))
            continue;
        openedDoors.emplace_back(door);
        ++trip.doorsOpened;
        log.Event(fmt::format("door opened: {}", DisplayName(door->Owner())));
    }
}

void BattleWatch::WatchHero(TripRecord& trip) {
    const TopDown::Character* character = hero.Get();
    if (!character)
        return;
    if (character->IsDead() && !heroDead) {
        heroDead = true;
        ++trip.deaths;
        log.Event(fmt::format("hero fell: health {}, {} alive", HealthOf(*character),
                              Counted(LivingEnemies(), "enemy", "enemies")));
    } else if (!character->IsDead() && heroDead) {
        heroDead = false;
        ++trip.revivals;
        log.Event(fmt::format("revival: hero back with health {}", HealthOf(*character)));
    }
}

void BattleWatch::WatchScreens(TripRecord& trip) {
    const auto* offer = world.FindObjectOfType<Tessivar::Battle::UI::UITryAgain>();
    if (offer && !offerShown)
        log.Event(
            fmt::format("second chance offered for {} s", AuthoredField<float>(*offer, "time").value_or(0)));
    offerShown = offer != nullptr;
    const auto* profile = FindProfile(world);
    const auto report = [&](ScreenState& state, bool shown, Outcome outcome) {
        if (state == ScreenState::Hidden && shown) {
            state = ScreenState::Seen;
            return;
        }
        if (state != ScreenState::Seen || !profile || !profileAtStart)
            return;
        state = ScreenState::Logged;
        trip.outcome = outcome;
        if (outcome == Outcome::Victory) {
            trip.rewards = GainText(*profileAtStart, *profile);
            log.Event(fmt::format("victory in {}: rewards {}; next dungeon {}", trip.dungeonScene,
                                  trip.rewards, profile->dungeon));
        } else {
            log.Event(fmt::format("defeat in {}: nothing paid; the next dungeon stays {}", trip.dungeonScene,
                                  profile->dungeon));
        }
    };
    report(victory, world.FindObjectOfType<Tessivar::Battle::UI::UIVictory>() != nullptr, Outcome::Victory);
    report(defeat, world.FindObjectOfType<Tessivar::Battle::UI::UILose>() != nullptr, Outcome::Defeat);
}

} // namespace Headless
