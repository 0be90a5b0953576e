#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Tessivar::Utils {

/// Two lower-case hexadecimal digits per byte, in order, with no separators ("x2" for each byte).
std::string ToLowerHex(std::span<const std::uint8_t> bytes);

} // namespace Tessivar::Utils
