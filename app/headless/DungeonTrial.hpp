#pragma once

#include "game/data/ElementTypes.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Headless {

/// One dungeon to play with one element, as a designer asks for it.
struct TrialRequest {
    /// The content folder.
    std::filesystem::path contentRoot;
    /// The row of the dungeon table.
    int dungeon = 0;
    /// The element the hero carries, at element level 0.
    Tessivar::Configs::EElementType element = Tessivar::Configs::EElementType::Fire;
    /// Seeds the engine's shared random numbers before the dungeon loads.
    uint32_t seed = 1;
    /// Game seconds the play may take before it counts as stuck.
    double limitSeconds = 600;
    /// Seconds of game time per frame.
    float step = 1.0f / 60;
};

/// What the bot's play of one dungeon saw.
struct TrialResult {
    bool victory = false;
    /// Game seconds from the dungeon's start to the victory or defeat screen.
    double seconds = 0;
    /// The hero's lowest health during the play (0 when it fell), and its maximum.
    int lowestHealth = 0;
    int maximumHealth = 0;
    /// Hits the hero took from enemies' shots, from explosions, and from anything else (blows).
    int shotsTaken = 0;
    int explosionsTaken = 0;
    int blowsTaken = 0;
    /// Times the second chance brought the hero back.
    int revivals = 0;
    /// Why the play did not end with a victory or defeat screen (the bot is stuck, or the time ran out).
    std::optional<std::string> stuck;
    /// The errors the engine logged.
    std::vector<std::string> errors;
};

/// Plays one dungeon the way `elements play` does, with the same bot, from a new profile moved on to that
/// dungeon that owns one card of the element: the game container is made by the test level launcher's
/// scene, then the dungeon loads. The play has a world and a data folder of its own, and ends at the
/// victory or defeat screen. Throws when the content cannot be loaded or names no such dungeon.
TrialResult PlayTrial(const TrialRequest& request);

} // namespace Headless
