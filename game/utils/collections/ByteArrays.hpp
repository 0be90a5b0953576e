#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace Tessivar::Utils {

/// A new byte array: all given byte arrays joined back to back, in order.
std::vector<std::uint8_t> Combine(std::span<const std::vector<std::uint8_t>> arrays);
/// `Combine` with the arrays listed in place: `Combine({salt, iv, body})`.
std::vector<std::uint8_t> Combine(std::initializer_list<std::span<const std::uint8_t>> arrays);

/// A new byte array holding the first `length` bytes of `array`. Throws `ArgumentOutOfRangeError` naming
/// "length" when `length` is negative or larger than the array.
std::vector<std::uint8_t> Crop(std::span<const std::uint8_t> array, int length);

} // namespace Tessivar::Utils
