#pragma once

#include "game/data/PlayerProfile.hpp"

#include <string>

namespace Headless {

/// The profile in one line, fields as `elements save show` names them: "coins 100, xp 0, dungeon 0,
/// tutorial 0, cards Fire x3 (level 0), Ice x2 (level 0)". Every entry is listed, also one at 0 cards.
std::string ProfileText(const Tessivar::Profiles::PlayerProfile& profile);

/// A copy that shares nothing with `profile` (its element entries are shared pointers), for comparing
/// the profile before and after a change.
Tessivar::Profiles::PlayerProfile Snapshot(const Tessivar::Profiles::PlayerProfile& profile);

/// What `after` gained over `before`: "+120 coins, +30 xp, Fire x2, Ice x1"; "nothing" when it gained
/// nothing. Losses are not listed.
std::string GainText(const Tessivar::Profiles::PlayerProfile& before,
                     const Tessivar::Profiles::PlayerProfile& after);

} // namespace Headless
