#pragma once

#include "engine/core/Component.hpp"
#include "game/data/ConfigDungeons.hpp"
#include "game/data/PlayerProfile.hpp"

namespace Tessivar::Battle::UI {

/// The player's profile held by the game container; throws a clear error when the container has none.
Profiles::PlayerProfile& CurrentProfile();

/// The dungeon table's row of the profile's dungeon index; throws a clear error when the container has
/// no configuration or the index lies outside the table.
const Configs::ConfigDungeons::Dungeon& CurrentDungeon();

/// Writes the profile to the save file for `screen`. A failed write is logged as an error naming the
/// screen, and the screen goes on (its button still leads back to the menu); false then.
bool SaveProfile(const Engine::Component& screen);

} // namespace Tessivar::Battle::UI
