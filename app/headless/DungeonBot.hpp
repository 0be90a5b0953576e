#pragma once

#include "action/managers/GUIScreen.hpp"
#include "app/headless/BotPointer.hpp"
#include "app/headless/EventLog.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "game/battle/encounters/BotRoute.hpp"

#include <memory>
#include <optional>
#include <string>

namespace Headless {

/// The bot in a dungeon scene. It taps through the screens by the buttons each declares
/// (`TopDown::GUIScreen`), knowing none of them, and walks the hero along
/// the scene's `Tessivar::Battle::BotRoute`, waypoint by waypoint, waiting at each hold point until its
/// room is calm (`RoomState`); the hero's auto attack does the fighting. While it waits and the hero's aim
/// finds no target, it walks towards the room's nearest enemy, and back to the hold point once the room is
/// calm. It reports itself stuck when the hero makes no headway towards a waypoint, a room does not calm
/// down, or the route's end does not end the dungeon.
class DungeonBot {
public:
    /// Seconds before a tap that changed nothing is tried again.
    static constexpr double RetrySeconds = 2.0;
    /// Ground distance at which a waypoint counts as reached, and within which the hero slows down.
    static constexpr float ArriveDistance = 0.35f;
    static constexpr float SlowDistance = 1.0f;
    /// Seconds a room stays calm before the bot moves on (doors open, stragglers appear).
    static constexpr double CalmSeconds = 1.0;
    /// Seconds without a target for the hero's aim, in a room that is not calm, before the bot goes after
    /// the room's nearest enemy.
    static constexpr double HuntAfterSeconds = 2.0;
    /// Seconds of walking without getting `HeadwayDistance` closer to a waypoint: stuck.
    static constexpr double LegLimit = 30;
    static constexpr float HeadwayDistance = 0.25f;
    /// Seconds a room may take to calm down.
    static constexpr double HoldLimit = 240;
    /// Seconds at the end of the route without the dungeon ending.
    static constexpr double EndLimit = 30;

    /// `wish` is where the bot's pilot reads the hero's movement, one frame later.
    DungeonBot(Engine::World& world, EventLog& log, BotPointer& pointer,
               std::shared_ptr<Engine::Vector2> wish);

    /// One look between two frames; a text saying why when the bot is stuck.
    std::optional<std::string> Act();

private:
    /// Whether a screen is up or the game is paused (then the hero stands still); taps the top screen's
    /// declared button when its time has come.
    bool HandleScreens();
    /// Taps the first declared button of `screen` that a tap reaches, once the screen has shown for the
    /// button's time and the last tap is long enough ago for another.
    void TapDeclaredButton(TopDown::GUIScreen& screen);
    std::optional<std::string> FollowRoute();
    /// Sets the wish to walk towards `target`; returns the ground distance to it.
    float WalkTowards(Engine::Vector3 from, Engine::Vector3 target);
    /// Whether the hero's auto attack has something in its sights.
    bool HeroSeesEnemy() const;

    double Now() const { return world.Time().unscaledTime; }

    Engine::World& world;
    EventLog& log;
    BotPointer& pointer;
    std::shared_ptr<Engine::Vector2> wish;
    Engine::Ref<Tessivar::Battle::BotRoute> route;

    // Screens.
    Engine::Ref<Engine::Component> shownScreen;
    double screenSince = 0;
    double lastTap = -1e9;

    // The route.
    std::size_t waypoint = 0;
    bool holding = false;
    std::size_t room = 0;
    double holdSince = 0;
    std::optional<double> calmSince;
    double sightSince = 0;
    std::optional<float> bestDistance;
    double walked = 0;
    std::optional<double> endSince;
    double lastLook = 0;
};

} // namespace Headless
