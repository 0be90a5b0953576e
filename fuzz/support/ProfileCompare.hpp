#pragma once

#include "game/data/PlayerProfile.hpp"

#include <string>

namespace Fuzz {

/// The first difference between two profiles, field by field (entries included), or empty when they are the
/// same. A null entry equals only a null entry.
std::string ProfileDifference(const Tessivar::Profiles::PlayerProfile& a,
                              const Tessivar::Profiles::PlayerProfile& b);

} // namespace Fuzz
