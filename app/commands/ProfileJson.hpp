#pragma once

#include "game/data/PlayerProfile.hpp"

#include <nlohmann/json.hpp>

namespace App {

/// The profile as readable JSON: fields by name, element kinds by name, the help time as local date-time
/// text with its ticks and kind.
nlohmann::ordered_json ProfileToJson(const Tessivar::Profiles::PlayerProfile& profile);

} // namespace App
