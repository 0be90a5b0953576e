#include "app/headless/DungeonBot.hpp"

#include "action/managers/GUIScreen.hpp"
#include "action/managers/GameManager.hpp"
#include "app/headless/Counted.hpp"
#include "app/headless/GameQueries.hpp"
#include "app/headless/RoomCalm.hpp"
#include "app/headless/UiTargets.hpp"
#include "game/battle/LevelManager.hpp"
#include "game/battle/PlayerAutoAttack.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Headless {

namespace {

std::string Place(Engine::Vector3 at) {
    return fmt::format("({:.1f}, {:.1f})", at.x, at.z);
}

} // namespace

DungeonBot::DungeonBot(Engine::World& owner, EventLog& events, BotPointer& finger,
                       std::shared_ptr<Engine::Vector2> movement)
    : world(owner), log(events), pointer(finger), wish(std::move(movement)), lastLook(Now()) {
}

std::optional<std::string> DungeonBot::Act() {
    *wish = {};
    const double sinceLastLook = Now() - lastLook;
    lastLook = Now();
    if (pointer.Busy() || HandleScreens())
        return std::nullopt;
    const auto* level = Tessivar::Battle::LevelManager::Instance(world);
    const TopDown::Character* hero = FindHero(world);
    if (!level || level->IsFreeze || !hero || hero->IsDead())
        return std::nullopt;
    walked += sinceLastLook;
    return FollowRoute();
}

bool DungeonBot::HandleScreens() {
    // Of two screens up at once, the later one is drawn over the other in a canvas: the one a player
    // sees and presses.
    const auto screens = world.FindObjectsOfType<TopDown::GUIScreen>();
    if (!screens.empty()) {
        TapDeclaredButton(*screens.back());
        return true;
    }
    shownScreen = nullptr;
    // Paused without a screen to resume from, the hero cannot move anyway.
    const auto* game = TopDown::GameManager::Instance(world);
    return game && game->Paused();
}

void DungeonBot::TapDeclaredButton(TopDown::GUIScreen& screen) {
    auto* shown = dynamic_cast<Engine::Component*>(&screen);
    if (shownScreen.Get() != shown) {
        shownScreen = shown;
        screenSince = Now();
    }
    for (const TopDown::ScreenButton& declared : screen.Buttons()) {
        if (Now() - screenSince < declared.after || Now() - lastTap < RetrySeconds)
            return;
        if (const auto point = PressPoint(world, declared.button->Owner())) {
            log.Event(fmt::format("bot: taps {}", declared.what));
            pointer.Tap(*point);
            lastTap = Now();
            return;
        }
    }
}

float DungeonBot::WalkTowards(Engine::Vector3 from, Engine::Vector3 target) {
    const float dx = target.x - from.x;
    const float dz = target.z - from.z;
    const float distance = std::hypot(dx, dz);
    if (distance <= ArriveDistance)
        return distance;
    // Slowing down near the point keeps the hero from overshooting it at a coarse step.
    const float speed = std::clamp(distance / SlowDistance, 0.3f, 1.0f);
    *wish = {dx / distance * speed, dz / distance * speed};
    return distance;
}

bool DungeonBot::HeroSeesEnemy() const {
    const TopDown::Character* hero = FindHero(world);
    const auto* attack = hero ? hero->Owner().GetComponent<Tessivar::PlayerAutoAttack>() : nullptr;
    const auto* aim = attack ? attack->AutoAim() : nullptr;
    return aim && aim->Target();
}

std::optional<std::string> DungeonBot::FollowRoute() {
    if (!route)
        route = world.FindObjectOfType<Tessivar::Battle::BotRoute>(Engine::Include::Inactive);
    const Tessivar::Battle::BotRoute* path = route.Get();
    if (!path)
        return "the dungeon scene has no bot route (Tessivar.Battle.BotRoute)";
    const TopDown::Character& hero = *FindHero(world);
    const Engine::Vector3 at = hero.Owner().transform.Position();
    const std::vector<std::size_t> holds = ValidHoldPoints(*path);

    if (waypoint >= path->waypoints.size()) {
        if (!endSince)
            endSince = Now();
        if (Now() - *endSince > EndLimit)
            return fmt::format(
                "the hero stood at the end of the route for {:.0f} s and the dungeon did not end", EndLimit);
        return std::nullopt;
    }
    const Engine::Vector3 target = path->waypoints[waypoint];

    if (holding) {
        const RoomState state = LookAtRoom(world, *path, room, at);
        if (state.Calm()) {
            if (!calmSince)
                calmSince = Now();
            if (WalkTowards(at, target) <= ArriveDistance && Now() - *calmSince >= CalmSeconds) {
                holding = false;
                log.Event(fmt::format("room {} of {} calm: hero health {}", room + 1, holds.size(),
                                      HealthOf(hero)));
                ++waypoint;
                bestDistance.reset();
            }
            return std::nullopt;
        }
        calmSince.reset();
        if (HeroSeesEnemy())
            sightSince = Now();
        else if (Now() - sightSince >= HuntAfterSeconds && state.nearestEnemy)
            WalkTowards(at, *state.nearestEnemy);
        if (Now() - holdSince > HoldLimit)
            return fmt::format("room {} of {} did not calm down in {:.0f} s: {} alive, {} busy", room + 1,
                               holds.size(), HoldLimit, Counted(state.enemies, "enemy", "enemies"),
                               Counted(state.busySpawners, "spawner", "spawners"));
        return std::nullopt;
    }

    const float distance = WalkTowards(at, target);
    if (distance <= ArriveDistance) {
        const auto hold = std::find(holds.begin(), holds.end(), waypoint);
        if (hold != holds.end()) {
            holding = true;
            room = static_cast<std::size_t>(hold - holds.begin());
            holdSince = sightSince = Now();
            calmSince.reset();
            log.Event(
                fmt::format("room {} of {} reached: hero health {}", room + 1, holds.size(), HealthOf(hero)));
        } else {
            ++waypoint;
        }
        bestDistance.reset();
        return std::nullopt;
    }
    // Time counts against a leg only while the hero makes no headway on it.
    if (!bestDistance || distance < *bestDistance - HeadwayDistance) {
        bestDistance = distance;
        walked = 0;
    }
    if (walked > LegLimit)
        return fmt::format("the hero cannot reach waypoint {} at {}: it stands at {}", waypoint,
                           Place(target), Place(at));
    return std::nullopt;
}

} // namespace Headless
