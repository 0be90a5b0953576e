#pragma once

#include "game/data/PlayerProfile.hpp"

#include <memory>

namespace Bench {

/// A profile in mid-game holding the first `entries` element kinds, each with some cards and a level.
std::shared_ptr<Tessivar::Profiles::PlayerProfile> ProfileWith(int entries);

} // namespace Bench
