#include "engine/nrbf/Utf8.hpp"

#include <cstdint>
#include <cstring>

namespace Engine::Nrbf {

namespace {

// Length of the ASCII run at the front of `text`, eight bytes at a time: class, member and library names
// are long and nearly always ASCII, and a byte at a time was most of the time a reader spent on them.
std::size_t AsciiPrefixLength(std::string_view text) {
    constexpr std::uint64_t highBits = 0x8080808080808080;
    std::size_t length = 0;
    for (; text.size() - length >= sizeof(std::uint64_t); length += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + length, sizeof word);
        if ((word & highBits) != 0) {
            break;
        }
    }
    while (length < text.size() && static_cast<std::uint8_t>(text[length]) < 0x80) {
        ++length;
    }
    return length;
}

} // namespace

std::optional<DecodedChar> DecodeUtf8(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    auto lead = static_cast<std::uint8_t>(text[0]);
    // Length, payload bits of the lead byte, and the smallest code point that needs this length.
    std::size_t size = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        return DecodedChar{lead, 1};
    }
    if ((lead & 0xE0) == 0xC0) {
        size = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < size) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < size; ++i) {
        auto next = static_cast<std::uint8_t>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < smallest || !IsScalarValue(codePoint)) {
        return std::nullopt;
    }
    return DecodedChar{codePoint, size};
}

bool IsValidUtf8(std::string_view text) {
    for (;;) {
        text.remove_prefix(AsciiPrefixLength(text));
        if (text.empty()) {
            return true;
        }
        auto decoded = DecodeUtf8(text);
        if (!decoded) {
            return false;
        }
        text.remove_prefix(decoded->size);
    }
}

bool IsScalarValue(char32_t codePoint) {
    return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    auto byte = [&out](std::uint32_t value) {
        out.push_back(static_cast<char>(value));
    };
    auto c = static_cast<std::uint32_t>(codePoint);
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

} // namespace Engine::Nrbf
