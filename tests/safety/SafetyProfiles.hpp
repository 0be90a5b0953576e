#pragma once

#include "game/data/PlayerProfile.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace SafetyTests {

/// The profile the save loop writes at step `index`: every field depends on the index, the coins are the
/// index itself, and the number of entries (1 to 14) changes from step to step, so that consecutive files
/// differ in size and a torn or mixed file cannot pass for any of them.
std::shared_ptr<Tessivar::Profiles::PlayerProfile> LoopProfile(std::int32_t index);

/// The first difference from `LoopProfile(index)`, or empty when `profile` is exactly that profile.
std::string DifferenceFromLoopProfile(const Tessivar::Profiles::PlayerProfile& profile, std::int32_t index);

} // namespace SafetyTests
