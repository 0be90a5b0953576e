#pragma once

#include "game/data/ElementTypes.hpp"

#include <optional>
#include <string>

namespace Headless {

/// How a visit of a dungeon ended.
enum class Outcome { None, Victory, Defeat };

/// What one round trip (menu, dungeon, back to the menu) did, for its summary line.
struct TripRecord {
    /// The trip's number, from 1.
    int number = 1;
    /// Unscaled game seconds when the trip began and when it ended (0 while it runs).
    double startedAt = 0;
    double endedAt = 0;
    /// The element dropped on the hero.
    std::optional<Tessivar::Configs::EElementType> equipped;
    /// The dungeon entered: its scene, its row and its enemies' element.
    std::string dungeonScene;
    int dungeonIndex = -1;
    Tessivar::Configs::EElementType enemy = Tessivar::Configs::EElementType::None;
    int spawns = 0;
    int kills = 0;
    int doorsOpened = 0;
    int deaths = 0;
    int revivals = 0;
    int saves = 0;
    Outcome outcome = Outcome::None;
    /// What the victory paid ("+120 coins, +30 xp, Fire x2"); empty otherwise.
    std::string rewards;
    /// Tutorial steps shown during the trip, in order ("1 2 3").
    std::string tutorialSteps;

    /// Whether the trip has been in a dungeon.
    bool EnteredDungeon() const { return dungeonIndex >= 0; }
};

/// The summary of a finished trip in one line, ending with the profile as it is now (`profileText`).
std::string TripSummary(const TripRecord& trip, const std::string& profileText);

} // namespace Headless
