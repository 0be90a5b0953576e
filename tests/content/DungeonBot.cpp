#include "DungeonBot.hpp"

#include "ContentWorld.hpp"
#include "action/character/Character.hpp"
#include "action/character/MovementPilot.hpp"
#include "action/character/PilotService.hpp"
#include "action/health/Health.hpp"
#include "app/session/BotRoute.hpp"
#include "game/battle/LevelManager.hpp"
#include "game/battle/encounters/Spawner.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace ContentTests {

namespace {

using Engine::Vector3;

/// How close to a waypoint counts as there; how long, and how far around the hero, a room must be calm.
constexpr float ArrivalDistance = 1.0f;
constexpr float CalmSeconds = 1.5f;
constexpr float CalmRadius = 40.0f;
/// The start screen's button is tapped once its caption has had time to pop.
constexpr float StartTapSeconds = 0.5f;

/// Steers the player's hero straight at the current waypoint.
class RoutePilot final : public TopDown::MovementPilot {
public:
    TopDown::PilotInput Read(const TopDown::Character& character) override {
        if (!target)
            return {};
        Vector3 towards = *target - character.Owner().transform.Position();
        towards.y = 0;
        if (towards.Length() < 0.05f)
            return {};
        const Vector3 direction = towards.Normalized();
        return {{direction.x, direction.z}};
    }
    std::optional<Vector3> target;
};

/// No living enemy near the hero, and every spawner that has spawned is done, so nothing more comes for now.
/// Enemies farther away guard rooms still ahead.
bool Calm(Engine::World& world, const TopDown::Character& hero) {
    const Vector3 here = hero.Owner().transform.Position();
    for (const TopDown::Character* character : world.FindObjectsOfType<TopDown::Character>())
        if (character->characterType == TopDown::CharacterType::AI && !character->IsDead() &&
            Vector3::Distance(character->Owner().transform.Position(), here) < CalmRadius)
            return false;
    for (const Tessivar::Battle::Spawner* spawner : world.FindObjectsOfType<Tessivar::Battle::Spawner>())
        if (!spawner->SpawnedObjects().empty() && !spawner->IsComplete())
            return false;
    return true;
}

} // namespace

RunReport PlayDungeon(ContentWorld& game, float limitSeconds) {
    Engine::World& world = game.World();
    const auto* route = world.FindObjectOfType<App::BotRoute>(Engine::Include::Inactive);
    if (!route)
        throw std::logic_error(game.SceneName() + " has no bot route");
    auto pilot = std::make_shared<RoutePilot>();
    world.Service<TopDown::PilotService>().SetPlayerPilot(pilot);

    RunReport report;
    report.waypoints = route->waypoints.size();
    std::size_t next = 0;
    bool started = false;
    bool offerTaken = false;
    float calmFor = 0;
    const int frames = static_cast<int>(limitSeconds / ContentWorld::Step);
    for (int frame = 0; frame < frames; ++frame) {
        game.Frames(1);
        report.seconds += ContentWorld::Step;
        const auto* level = Tessivar::Battle::LevelManager::Instance(world);
        const TopDown::Character* hero = level ? level->Hero() : nullptr;
        if (hero && hero->CharacterHealth())
            report.healthAtEnd = hero->CharacterHealth()->CurrentHealth();
        if (game.Shown("Hud/VictoryScreen")) {
            report.outcome = Outcome::Victory;
            break;
        }
        if (game.Shown("Hud/DefeatScreen")) {
            report.outcome = Outcome::Defeat;
            break;
        }
        if (!started && report.seconds >= StartTapSeconds && game.Shown("Hud/StartScreen")) {
            game.Tap(*game.Find("Hud/StartScreen/StartButton"));
            started = true;
        }
        const bool offered = game.Shown("Hud/SecondChanceScreen");
        if (offered && !offerTaken) {
            game.Tap(*game.Find("Hud/SecondChanceScreen/ReviveButton"));
            ++report.revivals;
        }
        offerTaken = offered;
        if (!hero || next >= route->waypoints.size()) {
            pilot->target.reset();
            continue;
        }
        const Vector3 waypoint = route->waypoints[next];
        Vector3 offset = waypoint - hero->Owner().transform.Position();
        offset.y = 0;
        if (offset.Length() > ArrivalDistance) {
            pilot->target = waypoint;
            continue;
        }
        pilot->target.reset();
        const bool hold = std::find(route->holdPoints.begin(), route->holdPoints.end(),
                                    static_cast<int>(next)) != route->holdPoints.end();
        calmFor = Calm(world, *hero) ? calmFor + ContentWorld::Step : 0;
        if (!hold || calmFor >= CalmSeconds) {
            report.waypointsReached = ++next;
            calmFor = 0;
        }
    }
    world.Service<TopDown::PilotService>().SetPlayerPilot(nullptr);
    report.errors = game.Errors();
    return report;
}

} // namespace ContentTests
