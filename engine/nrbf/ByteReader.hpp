#pragma once

#include "engine/portability/BitCast.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine::Nrbf {

/// A bounds-checked little-endian cursor over a stream's bytes; every failure is a FormatError naming
/// the offset, and nothing is read or allocated before the bytes for it are known to be there.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes);

    /// Offset of the next byte.
    std::size_t Offset() const { return offset; }
    /// Bytes not yet read.
    std::size_t Remaining() const { return bytes.size() - offset; }

    /// Fails at the current offset.
    [[noreturn]] void Fail(std::string reason) const;
    /// Fails at the given offset.
    [[noreturn]] static void FailAt(std::size_t offset, std::string reason);
    /// Fails unless `count` more bytes are there; `what` names what needs them.
    void Require(std::size_t count, std::string_view what) const {
        if (count > Remaining()) {
            FailTruncated(count, what);
        }
    }
    /// Fails unless `count` items of at least `itemSize` bytes each can still follow.
    void RequireItems(std::uint64_t count, std::size_t itemSize, std::string_view what) const;

    /// One byte.
    std::uint8_t U8(std::string_view what) {
        Require(1, what);
        return bytes[offset++];
    }
    /// A little-endian integer or floating-point value of type T.
    template <class T> T Fixed(std::string_view what) {
        static_assert(std::is_arithmetic_v<T>);
        using Bits = std::conditional_t<
            sizeof(T) == 8, std::uint64_t,
            std::conditional_t<sizeof(T) == 4, std::uint32_t,
                               std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>>;
        Require(sizeof(T), what);
        Bits bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bits |= static_cast<Bits>(static_cast<Bits>(bytes[offset + i]) << (8 * i));
        }
        offset += sizeof(T);
        return Engine::BitCast<T>(bits);
    }
    /// A 32-bit signed integer.
    std::int32_t I32(std::string_view what) { return Fixed<std::int32_t>(what); }
    /// A count or length: a 32-bit integer that must not be negative.
    std::int32_t Count(std::string_view what);
    /// A length-prefixed UTF-8 string (7-bit encoded length of at most 5 bytes).
    std::string String(std::string_view what);
    /// The next `count` bytes, which must be there.
    std::span<const std::uint8_t> Bytes(std::size_t count, std::string_view what);

private:
    // Out of line: the checks above are on every read, the failure once.
    [[noreturn]] void FailTruncated(std::size_t count, std::string_view what) const;

    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

} // namespace Engine::Nrbf
