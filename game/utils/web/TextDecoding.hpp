#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Tessivar::Utils {

/// A response body as UTF-8 text: UTF-8 unless a byte-order mark at the start names UTF-8, UTF-16 or
/// UTF-32 (little or big endian); the mark is dropped and malformed sequences become U+FFFD.
std::string DecodeBodyText(std::span<const std::uint8_t> bytes);

/// Bytes in the named charset as UTF-8 text: UTF-8 and US-ASCII, ISO-8859-1 (Latin-1) and UTF-16 (LE, BE,
/// or with a mark) are known; no charset or an unknown one reads as UTF-8. A leading UTF-8 mark is dropped;
/// malformed sequences become U+FFFD.
std::string DecodeWithCharset(std::span<const std::uint8_t> bytes, const std::optional<std::string>& charset);

/// The charset parameter of a Content-Type value, in lower case and without quotes, if it names one.
std::optional<std::string> CharsetOf(std::string_view contentType);

} // namespace Tessivar::Utils
