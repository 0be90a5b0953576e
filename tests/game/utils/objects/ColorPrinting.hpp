#pragma once

#include "engine/render/Color32.hpp"
#include "game/utils/objects/ColorConversion.hpp"

#include <ostream>

namespace Engine {

// Failure output of colours as their hexadecimal text.
inline void PrintTo(Color32 c, std::ostream* os) {
    *os << Tessivar::Utils::ColorToHex(c, "#");
}

} // namespace Engine
