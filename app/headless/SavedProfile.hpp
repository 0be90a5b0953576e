#pragma once

#include "game/data/PlayerProfile.hpp"

#include <filesystem>
#include <memory>

namespace Headless {

/// The profile in the save file at `file`, read as the game reads it; null when there is no file or it
/// cannot be read.
std::shared_ptr<Tessivar::Profiles::PlayerProfile> ReadSavedProfile(const std::filesystem::path& file);

} // namespace Headless
