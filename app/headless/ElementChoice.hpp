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

/// Whether `element` counters `enemy` by kind: at level 0 the damage tables scale its hits on them above
/// theirs on it. Levels play no part, since an upgrade alone scales every duel the same way.
bool Counters(const Tessivar::Configs::ConfigData& config, Tessivar::Configs::EElementType element,
              Tessivar::Configs::EElementType enemy);

/// An experiment of the laboratory: the cards tapped, in that order, and what it makes.
struct Experiment {
    Tessivar::Configs::EElementType left;
    Tessivar::Configs::EElementType right;
    Tessivar::Configs::EElementType result;
    bool operator==(const Experiment&) const = default;
};

/// The experiment to make before the next dungeon: none when an element of `owned` already counters
/// `enemy`; else, of the experiments the profile holds the cards for, the one whose result counters `enemy`
/// best (ranked as `ChooseElement` ranks cards, then in table order). None when no experiment makes a
/// counter.
std::optional<Experiment> ChooseExperiment(const Tessivar::Configs::ConfigData& config,
                                           const Tessivar::Profiles::PlayerProfile& profile,
                                           const std::vector<Tessivar::Configs::EElementType>& owned,
                                           Tessivar::Configs::EElementType enemy);

} // namespace Headless
