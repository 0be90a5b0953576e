#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color32.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessivar::Utils {

/// `prefix` and then r, g, b and a as two upper-case hexadecimal digits each: (255, 128, 0, 255) with "#"
/// gives "#FF8000FF".
std::string ColorToHex(Engine::Color32 color, std::string_view prefix = {});
/// The colour as hexadecimal text, the same as `ColorToHex`.
std::string ToHex(Engine::Color32 color, std::string_view prefix = {});
/// The float colour turned to 8 bits (`Engine::ToColor32`: clamped, times 255, halves to even) as
/// hexadecimal text: (1, 0.5, 0, 1) gives "FF8000FF".
std::string ToHex(Engine::Color color, std::string_view prefix = {});
/// The colour of a hexadecimal number (digits only, white space around it allowed) read as `UIntToColor`
/// reads it; fewer than eight digits are a smaller number, so "FF" is (0, 0, 0, 255). Throws
/// `HexFormatError` for anything else (also a "#" or "0x" prefix) and `ArithmeticOverflowError` for a
/// number above 32 bits.
Engine::Color32 HexToColor(std::string_view hex);
/// The colour packed in `hex`: r in bits 24-31, g in 16-23, b in 8-15, a in 0-7.
Engine::Color32 UIntToColor(uint32_t hex);
/// The colour packed as `UIntToColor` unpacks it.
uint32_t ColorToUInt(Engine::Color32 color);

} // namespace Tessivar::Utils
