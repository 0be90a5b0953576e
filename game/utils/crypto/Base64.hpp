#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tessivar::Utils {

/// `bytes` as Base64 text: the standard alphabet with `=` padding and no line breaks.
std::string ToBase64(std::span<const std::uint8_t> bytes);

/// The bytes of a Base64 text of the standard alphabet, whose letters, not counting space, tab, CR and LF
/// anywhere among them, are a multiple of 4 with at most two `=` at their end. Nothing else is accepted (no
/// other white space, no URL-safe letters). The unused low bits of the last letter are ignored. Throws
/// Base64FormatError (which does not quote the text).
std::vector<std::uint8_t> FromBase64(std::string_view text);

} // namespace Tessivar::Utils
