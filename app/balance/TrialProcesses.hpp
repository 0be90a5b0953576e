#pragma once

#include "app/headless/DungeonTrial.hpp"

#include <functional>
#include <vector>

namespace Balance {

/// Plays every request in a child process of its own (its own world, data folder and random numbers), at
/// most `jobs` at once, and returns the results in the order of the requests. `progress` is called in the
/// calling process after each play ends, with how many have ended. A child that dies or cannot start is a
/// result whose `stuck` says so. Call it before the calling process has started any thread.
std::vector<Headless::TrialResult> PlayInProcesses(const std::vector<Headless::TrialRequest>& requests,
                                                   int jobs,
                                                   const std::function<void(std::size_t done)>& progress);

} // namespace Balance
