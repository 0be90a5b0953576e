#pragma once

#include "app/headless/BattleWatch.hpp"
#include "app/headless/EventLog.hpp"
#include "app/headless/SaveWatch.hpp"
#include "app/headless/TripRecord.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "game/menu/UIMainMenu.hpp"
#include "game/menu/UITutorial.hpp"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

namespace Headless {

/// What kind of scene is loaded, as the bot and the log tell them apart.
enum class SceneKind {
    Menu,    ///< the menu scene (it holds the menu controller)
    Dungeon, ///< a dungeon scene (it holds the game's level manager)
    Other,   ///< the loading screen, or anything else
};

/// The kind of the active scene.
SceneKind KindOf(Engine::World& world);

/// Writes the game's events to the log as they happen, looking at the world between frames: scenes
/// loaded, tutorial steps shown, merges, the dungeon's events (`BattleWatch`) and every save written,
/// and keeps the current round trip's record.
class GameWatcher {
public:
    /// Make it before the game's first scene loads, so that the load is seen.
    GameWatcher(Engine::World& world, EventLog& log, std::filesystem::path saveFile);
    GameWatcher(const GameWatcher&) = delete;
    GameWatcher& operator=(const GameWatcher&) = delete;

    /// Looks at the world after a frame.
    void Observe();

    /// The round trip being played.
    TripRecord& Trip() { return trip; }
    const TripRecord& Trip() const { return trip; }
    /// Starts the record of the next round trip, numbered `number`, now.
    void BeginTrip(int number);
    /// True once after the menu scene was loaded at the end of a trip that had been in a dungeon.
    bool TakeReturnToMenu() { return std::exchange(returnedToMenu, false); }

private:
    void OnSceneLoaded(Engine::Scene& scene);
    void WatchMenu();
    void WatchSave();

    Engine::World& world;
    EventLog& log;
    SaveWatch save;
    TripRecord trip;
    Engine::Connection sceneLoaded;
    SceneKind kind = SceneKind::Other;
    bool returnedToMenu = false;

    // The menu scene.
    Engine::Ref<Tessivar::MainMenu::UIMainMenu> menu;
    /// Set by the menu's merge callback.
    bool merged = false;
    Engine::Connection mergeHeard;
    Engine::Ref<Tessivar::MainMenu::UITutorial> tutorial;
    std::array<bool, 14> stepsShown{};

    // A dungeon scene.
    std::optional<BattleWatch> battle;
};

} // namespace Headless
