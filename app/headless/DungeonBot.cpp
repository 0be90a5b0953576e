#include "app/headless/DungeonBot.hpp"

#include "action/managers/GameManager.hpp"
#include "app/headless/AuthoredField.hpp"
#include "app/headless/Counted.hpp"
#include "app/headless/GameQueries.hpp"
#include "app/headless/RoomCalm.hpp"
#include "app/headless/UiTargets.hpp"
#include "game/battle/LevelManager.hpp"
#include "game/battle/PlayerAutoAttack.hpp"
#include "game/battle/ui/UILose.hpp"
#include "game/battle/ui/UIPause.hpp"
#include "game/battle/ui/UIStart.hpp"
#include "game/battle/ui/UITryAgain.hpp"
#include "game/battle/ui/UIVictory.hpp"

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
    using namespace Tessivar::Battle::UI;
    if (auto* victory = world.FindObjectOfType<UIVictory>()) {
        TapScreenButton(*victory, "continueBtn", "continue on the victory screen", ScreenDelay);
        return true;
    }
    if (auto* defeat = world.FindObjectOfType<UILose>()) {
        TapScreenButton(*defeat, "continueBtn", "continue on the defeat screen", ScreenDelay);
        return true;
    }
    if (auto* offer = world.FindObjectOfType<UITryAgain>()) {
        TapScreenButton(*offer, "resurrectBtn", "the second chance", OfferDelay);
        return true;
    }
    if (auto* start = world.FindObjectOfType<UIStart>()) {
        if (!Due(*start, OfferDelay))
            return true;
        // The start screen's control is whatever the scene binds to its `Complete`.
        for (Engine::Button* button : ButtonsCalling(*start, world))
            if (const auto point = PressPoint(world, button->Owner())) {
                log.Event(fmt::format("bot: taps {} on the start screen", DisplayName(button->Owner())));
                pointer.Tap(*point);
                lastTap = Now();
                break;
            }
        return true;
    }
    const auto* game = TopDown::GameManager::Instance(world);
    if (game && game->Paused()) {
        if (auto* pause = world.FindObjectOfType<UIPause>())
            TapScreenButton(*pause, "backBtn", "back on the pause screen", OfferDelay);
        return true;
    }
    shownScreen = nullptr;
    return false;
}

bool DungeonBot::Due(Engine::Component& screen, double delay) {
    if (shownScreen.Get() != &screen) {
        shownScreen = &screen;
        screenSince = Now();
    }
    return Now() - screenSince >= delay && Now() - lastTap >= RetrySeconds;
}

void DungeonBot::TapScreenButton(Engine::Component& screen, const char* field, const char* what,
                                 double delay) {
    if (!Due(screen, delay))
        return;
    const auto button = AuthoredField<Engine::Ref<Engine::Button>>(screen, field);
    const Engine::Button* target = button ? button->Get() : nullptr;
    if (!target)
        return;
    if (const auto point = PressPoint(world, target->Owner())) {
        log.Event(fmt::format("bot: taps {}", what));
        pointer.Tap(*point);
        lastTap = Now();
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
