#pragma once

#include "game/data/ConfigData.hpp"
#include "game/data/ElementTypes.hpp"
#include "game/data/PlayerProfile.hpp"

#include <optional>
#include <vector>

namespace Headless {

/// The element the bot takes into the next dungeon, of those it holds a card of (`owned`, in the menu's
/// card order): `wanted` when it is among them; otherwise the one whose hits on `enemy` the damage tables
/// scale the most (at the card's upgrade level), then the one that the enemy's hits hurt the least, then
/// the earlier card. None when `owned` is empty.
std::optional<Tessivar::Configs::EElementType>
ChooseElement(const Tessivar::Configs::ConfigData& config, const Tessivar::Profiles::PlayerProfile& profile,
              const std::vector<Tessivar::Configs::EElementType>& owned,
              Tessivar::Configs::EElementType enemy, std::optional<Tessivar::Configs::EElementType> wanted);

} // namespace Headless
