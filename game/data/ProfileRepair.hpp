#pragma once

#include "game/data/ConfigData.hpp"
#include "game/data/PlayerProfile.hpp"

#include <string>
#include <vector>

namespace Tessivar::Profiles {

/// Brings a profile read from the save file within what the configuration serves, so that no screen
/// meets an index it cannot use: `dungeon` and `accountLevel` into their tables' rows (a table that the
/// content shortened included), `tutorial` into its stages 0 to 3, negative coins, experience, card counts
/// and element levels to 0, entries of a kind that is no card dropped. Element levels above the level
/// table stay: upgrades go on past its last row, which serves every higher level. Returns one line per
/// repair, naming the field, its old and its new value; none when the profile was within range.
std::vector<std::string> RepairProfile(PlayerProfile& profile, const Configs::ConfigData& config);

} // namespace Tessivar::Profiles
