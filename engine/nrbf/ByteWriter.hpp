#pragma once

#include "engine/portability/BitCast.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine::Nrbf {

/// Appends little-endian values and length-prefixed strings to a growing buffer.
class ByteWriter {
public:
    /// One byte.
    void U8(std::uint8_t value) { bytes.push_back(value); }
    /// A little-endian integer or floating-point value.
    template <class T> void Fixed(T value) {
        static_assert(std::is_arithmetic_v<T>);
        using Bits = std::conditional_t<
            sizeof(T) == 8, std::uint64_t,
            std::conditional_t<sizeof(T) == 4, std::uint32_t,
                               std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>>;
        auto bits = Engine::BitCast<Bits>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }
    /// A 32-bit signed integer.
    void I32(std::int32_t value) { Fixed(value); }
    /// A string with its 7-bit encoded byte length in front; the caller has checked it is UTF-8.
    void String(std::string_view text);

    /// Bytes written so far.
    std::size_t Size() const { return bytes.size(); }
    /// Hands over the buffer.
    std::vector<std::uint8_t> Take() { return std::move(bytes); }

private:
    std::vector<std::uint8_t> bytes;
};

} // namespace Engine::Nrbf
