#pragma once

#include "game/data/ElementTypes.hpp"

#include <string>

namespace Tessivar::Analytics {

/// The element kind's name as the analytics events carry it: "Fire", "Water", ... ("None" for None).
std::string ElementName(Configs::EElementType type);

} // namespace Tessivar::Analytics
