#pragma once

#include "engine/core/World.hpp"

namespace Tessivar::Battle::UI {

/// The menu scene every way out of a dungeon leads to.
inline constexpr const char* MenuScene = "Main";
/// The loading-screen scene shown on the way.
inline constexpr const char* LoadingScene = "LoadingScreen";

/// Leaves the dungeon: loads the menu scene through the loading-screen scene (the framework's loader).
void ReturnToMenu(Engine::World& world);

} // namespace Tessivar::Battle::UI
