#pragma once

#include "app/headless/BotPointer.hpp"
#include "app/headless/DungeonBot.hpp"
#include "app/headless/EventLog.hpp"
#include "app/headless/MenuBot.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "game/data/ElementTypes.hpp"

#include <memory>
#include <optional>
#include <string>

namespace Headless {

/// The player of a headless run: the menu's hands (`MenuBot`) in the menu scene, the dungeon's
/// (`DungeonBot`) in a dungeon, patience anywhere else; it moves the hero through the world's player
/// pilot and presses through the engine's pointer interface, so the game sees what a player would do.
class Bot {
public:
    /// Seconds another scene (the loading screen) may stay before the bot counts as stuck.
    static constexpr double OtherSceneLimit = 60;

    /// Becomes the world's player pilot; `wanted` is the element to drop on the hero when owned.
    Bot(Engine::World& world, EventLog& log, std::optional<Tessivar::Configs::EElementType> wanted);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    /// One look between two frames; a text saying why when the bot is stuck.
    std::optional<std::string> Act();

private:
    void OnSceneLoaded();

    Engine::World& world;
    EventLog& log;
    std::optional<Tessivar::Configs::EElementType> wanted;
    BotPointer pointer;
    std::shared_ptr<Engine::Vector2> wish = std::make_shared<Engine::Vector2>();
    Engine::Connection sceneLoaded;
    bool sceneChanged = true;
    std::optional<MenuBot> menu;
    std::optional<DungeonBot> dungeon;
    double sceneSince = 0;
};

} // namespace Headless
