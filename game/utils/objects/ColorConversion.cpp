#include "game/utils/objects/ColorConversion.hpp"

#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/objects/ObjectErrors.hpp"

#include <fmt/format.h>

namespace Tessivar::Utils {

namespace {
constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::string ColorToHex(Engine::Color32 color, std::string_view prefix) {
    return fmt::format("{}{:02X}{:02X}{:02X}{:02X}", prefix, color.r, color.g, color.b, color.a);
}

Engine::Color32 HexToColor(std::string_view hex) {
    const std::size_t first = hex.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos)
        throw HexFormatError("\"" + std::string(hex) + "\" is not a hexadecimal number");
    const std::string_view digits = hex.substr(first, hex.find_last_not_of(WhiteSpace) - first + 1);
    uint64_t value = 0;
    for (char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0)
            throw HexFormatError("\"" + std::string(hex) + "\" is not a hexadecimal number");
        value = value * 16 + static_cast<uint64_t>(digit);
        if (value > UINT32_MAX)
            throw ArithmeticOverflowError("\"" + std::string(hex) + "\" is too large for 32 bits");
    }
    return UIntToColor(static_cast<uint32_t>(value));
}

Engine::Color32 UIntToColor(uint32_t hex) {
    return {static_cast<uint8_t>(hex >> 24), static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8),
            static_cast<uint8_t>(hex)};
}

uint32_t ColorToUInt(Engine::Color32 color) {
    return static_cast<uint32_t>(color.r) << 24 | static_cast<uint32_t>(color.g) << 16 |
           static_cast<uint32_t>(color.b) << 8 | static_cast<uint32_t>(color.a);
}

std::string ToHex(Engine::Color32 color, std::string_view prefix) {
    return ColorToHex(color, prefix);
}

std::string ToHex(Engine::Color color, std::string_view prefix) {
    return ColorToHex(Engine::ToColor32(color), prefix);
}

} // namespace Tessivar::Utils
