#include "app/headless/DungeonTrial.hpp"

#include "action/health/Health.hpp"
#include "action/weapons/Projectile.hpp"
#include "app/headless/Bot.hpp"
#include "app/headless/GameQueries.hpp"
#include "app/session/GameTypes.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/system/Folders.hpp"
#include "game/battle/encounters/AIActionDeathWithDamage.hpp"
#include "game/battle/ui/UILose.hpp"
#include "game/battle/ui/UIVictory.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <sstream>
#include <stdexcept>

namespace Headless {

namespace {

/// The scene that makes the game container without the menu's tutorial: the test level launcher's.
constexpr const char* ContainerScene = "Launcher";

/// Counts a hit on the hero by what dealt it.
void CountHit(TrialResult& result, const TopDown::DamageReport& report) {
    const Engine::GameObject* instigator = report.instigator.Get();
    if (instigator && instigator->GetComponent<TopDown::Projectile>())
        ++result.shotsTaken;
    else if (instigator && instigator->GetComponentInChildren<Tessivar::Battle::AIActionDeathWithDamage>(
                               Engine::Include::Inactive))
        ++result.explosionsTaken;
    else
        ++result.blowsTaken;
}

} // namespace

TrialResult PlayTrial(const TrialRequest& request) {
    App::RegisterGameTypes();
    Engine::ScopedDataFolder data;
    Engine::CaptureLog log;
    Engine::World world;
    world.SetContentRoot(request.contentRoot);
    Engine::Random::Shared().Seed(request.seed);
    world.LoadScene(ContainerScene);
    Tessivar::Common::DependencyContainer* container = FindContainer(world);
    Tessivar::Profiles::PlayerProfile* profile = FindProfile(world);
    if (!profile || !container->Config)
        throw std::runtime_error(
            fmt::format("the scene \"{}\" made no game container with a configuration", ContainerScene));
    const auto& dungeons = container->Config->Dungeons().Dungeons();
    if (request.dungeon < 0 || request.dungeon >= static_cast<int>(dungeons.size()))
        throw std::runtime_error(fmt::format("the dungeon table has no row {}", request.dungeon));
    profile->dungeon = request.dungeon;
    profile->AddElement(request.element, 1);
    container->ElementalType = request.element;
    world.LoadScene(dungeons[request.dungeon].Scene());

    TrialResult result;
    std::ostringstream events; // the bot's lines: a trial reports figures, not a log
    EventLog eventLog(events, world.Time());
    Bot bot(world, eventLog, request.element);
    Engine::Connection hits;
    bool watching = false;
    bool heroDown = false;
    const double started = world.Time().unscaledTime;
    while (true) {
        world.Tick(request.step);
        result.seconds = world.Time().unscaledTime - started;
        if (TopDown::Character* hero = FindHero(world); hero && hero->CharacterHealth()) {
            TopDown::Health& health = *hero->CharacterHealth();
            if (!watching) {
                watching = true;
                hits = health.OnDamage += [&result](const TopDown::DamageReport& report) {
                    CountHit(result, report);
                };
                result.lowestHealth = health.CurrentHealth();
            }
            result.lowestHealth = std::min(result.lowestHealth, health.CurrentHealth());
            if (heroDown && !hero->IsDead())
                ++result.revivals;
            heroDown = hero->IsDead();
            result.maximumHealth = health.MaximumHealth();
        }
        if (world.FindObjectOfType<Tessivar::Battle::UI::UIVictory>()) {
            result.victory = true;
            break;
        }
        if (world.FindObjectOfType<Tessivar::Battle::UI::UILose>())
            break;
        if (auto stuck = bot.Act()) {
            result.stuck = *stuck;
            break;
        }
        if (result.seconds > request.limitSeconds) {
            result.stuck =
                fmt::format("the dungeon did not end within {:.0f} s of game time", request.limitSeconds);
            break;
        }
    }
    result.errors = log.Messages(Engine::LogLevel::Error);
    return result;
}

} // namespace Headless
