#include "game/utils/text/EnumCodec.hpp"

#include <charconv>

namespace Tessivar::Utils::Text {

std::string EnumText(const Engine::Reflect::TypeInfo& type, std::int64_t value) {
    for (const auto& member : type.enumMembers)
        if (member.value == value)
            return member.name;
    return std::to_string(value);
}

std::optional<std::int64_t> EnumValue(const Engine::Reflect::TypeInfo& type, std::string_view text) {
    if (const auto* member = type.FindEnumMember(text))
        return member->value;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

} // namespace Tessivar::Utils::Text
