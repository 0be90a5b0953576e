#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color32.hpp"

#include <string>
#include <string_view>

namespace Tessivar::Utils {

/// The colour as hexadecimal text, the same as `ColorToHex`.
std::string ToHex(Engine::Color32 color, std::string_view prefix = {});
/// The float colour turned to 8 bits (`Engine::ToColor32`: clamped, times 255, halves to even) as
/// hexadecimal text: (1, 0.5, 0, 1) gives "FF8000FF".
std::string ToHex(Engine::Color color, std::string_view prefix = {});

} // namespace Tessivar::Utils
