#pragma once

#include "game/data/ElementTypes.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace Headless {

/// The element kind named `name`, ignoring case ("fire", "Fire"); none for an unknown name or "None",
/// which no card can carry.
std::optional<Tessivar::Configs::EElementType> ParseElement(std::string_view name);

/// The element kinds a card can carry, as a comma-separated list for help and error texts.
std::string CardElementNames();

} // namespace Headless
