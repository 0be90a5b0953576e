#include "engine/nrbf/ByteReader.hpp"

#include "engine/nrbf/Errors.hpp"
#include "engine/nrbf/Utf8.hpp"

#include <fmt/format.h>

namespace Engine::Nrbf {

ByteReader::ByteReader(std::span<const std::uint8_t> bytes_) : bytes(bytes_) {
}

void ByteReader::Fail(std::string reason) const {
    throw FormatError(offset, std::move(reason));
}

void ByteReader::FailAt(std::size_t at, std::string reason) {
    throw FormatError(at, std::move(reason));
}

void ByteReader::FailTruncated(std::size_t count, std::string_view what) const {
    Fail(fmt::format("truncated: {} needs {} bytes, {} left", what, count, Remaining()));
}

void ByteReader::RequireItems(std::uint64_t count, std::size_t itemSize, std::string_view what) const {
    // Both factors are below 2^32, so the product cannot overflow.
    if (count * itemSize > Remaining()) {
        Fail(fmt::format("{} of {} needs at least {} bytes, {} left", what, count, count * itemSize,
                         Remaining()));
    }
}

std::int32_t ByteReader::Count(std::string_view what) {
    auto start = offset;
    auto value = I32(what);
    if (value < 0) {
        FailAt(start, fmt::format("{} is negative ({})", what, value));
    }
    return value;
}

std::string ByteReader::String(std::string_view what) {
    auto start = offset;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        auto part = U8(what);
        if (i == 4 && part > 0x07) {
            FailAt(start, fmt::format("length of {} does not fit in 31 bits", what));
        }
        length |= static_cast<std::uint32_t>(part & 0x7F) << (7 * i);
        if ((part & 0x80) == 0) {
            break;
        }
    }
    auto bytesOfText = Bytes(length, what);
    const std::string_view text(reinterpret_cast<const char*>(bytesOfText.data()), bytesOfText.size());
    if (!IsValidUtf8(text)) {
        FailAt(start, fmt::format("{} is not valid UTF-8", what));
    }
    return std::string(text);
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t count, std::string_view what) {
    Require(count, what);
    auto result = bytes.subspan(offset, count);
    offset += count;
    return result;
}

} // namespace Engine::Nrbf
