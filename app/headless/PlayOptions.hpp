#pragma once

#include "game/data/ElementTypes.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Headless {

/// How `elements play` runs the game without a window: the bot, the seed, the fixed step and the limits
/// that turn a stuck bot into a failure instead of a run that never ends.
struct PlayOptions {
    /// Seeds the engine's shared random numbers before the game starts.
    uint32_t seed = 1;
    /// Round trips to play: menu, dungeon, back to the menu.
    int runs = 1;
    /// The element the bot drops on the hero when it owns a card of it; otherwise it picks the best one.
    std::optional<Tessivar::Configs::EElementType> element;
    /// Seconds of game time per frame.
    float step = 1.0f / 60;
    /// Game seconds one round trip may take before the run fails.
    double roundTripLimit = 900;
    /// The content folder; empty for the game's own (`Engine::Folders::ContentPath`).
    std::filesystem::path contentRoot;
    /// Stops after this many frames, with or without a window (a look at the start, a timed start-up);
    /// none plays to the end.
    std::optional<int64_t> maxFrames;
    /// Passes the engine's information and warning lines on, not only its errors.
    bool verbose = false;
};

} // namespace Headless
