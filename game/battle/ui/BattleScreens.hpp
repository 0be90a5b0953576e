#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/SetupProblem.hpp"
#include "engine/core/World.hpp"
#include "game/data/ConfigDungeons.hpp"
#include "game/data/PlayerProfile.hpp"

#include <string>
#include <vector>

namespace Tessivar::Battle::UI {

// What the battle screens share: the profile and dungeon they work on, the save, the way back to the
// menu and the texts of their numbers.

/// The player's profile held by the game container; throws a clear error when the container has none.
Profiles::PlayerProfile& CurrentProfile();

/// The dungeon table's row of the profile's dungeon index; throws a clear error when the container has
/// no configuration or the index lies outside the table.
const Configs::ConfigDungeons::Dungeon& CurrentDungeon();

/// Writes the profile to the save file for `screen`. A failed write is logged as an error naming the
/// screen, and the screen goes on (its button still leads back to the menu); false then.
bool SaveProfile(const Engine::Component& screen);

/// The set-up check of a screen that the GUI manager shows by name: a GUI manager that shows another
/// object under `name` never shows `screen`.
std::vector<Engine::SetupProblem> ShownByName(const Engine::Component& screen, const char* name);

/// The menu scene every way out of a dungeon leads to.
inline constexpr const char* MenuScene = "Main";
/// The loading-screen scene shown on the way.
inline constexpr const char* LoadingScene = "LoadingScreen";

/// Leaves the dungeon: loads the menu scene through the loading-screen scene (the framework's loader).
void ReturnToMenu(Engine::World& world);

/// A float cut toward zero to a whole number, in decimal: the seconds left of the second chance (4.97
/// gives "4", -0.01 gives "0").
std::string WholeText(float value);
/// A float in the general number format with at most 7 significant digits: 5 gives "5", 4.5 gives "4.5".
std::string NumberText(float value);
/// The loading label: the percent cut toward zero, then "%" ("{0}%": 0.5 gives "0%", 100 gives "100%").
std::string PercentText(float percent);

} // namespace Tessivar::Battle::UI
