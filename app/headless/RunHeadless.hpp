#pragma once

#include "app/headless/LogRelay.hpp"
#include "app/headless/PlayOptions.hpp"

#include <iosfwd>

namespace Headless {

/// `elements play --headless`: the bot plays `options.runs` round trips at a fixed step, nothing waits on
/// the wall clock, and `out` gets one line per event and a summary per round trip. Returns the exit
/// code: 0 once the round trips are played; 1, with one line on `err` saying why, when the game cannot
/// start, the bot is stuck, or a round trip runs past `options.roundTripLimit` game seconds.
int RunHeadless(const PlayOptions& options, std::ostream& out, std::ostream& err);

} // namespace Headless
