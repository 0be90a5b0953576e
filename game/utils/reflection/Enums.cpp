#include "game/utils/reflection/Enums.hpp"

#include "engine/core/Log.hpp"
#include "game/utils/reflection/NumberText.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <optional>
#include <vector>

namespace Tessivar::Utils {

namespace {

using Engine::Reflect::EnumMember;
using Engine::Reflect::TypeInfo;

bool Less(std::int64_t a, std::int64_t b, EnumRange range) {
    return range.isSigned ? a < b : static_cast<std::uint64_t>(a) < static_cast<std::uint64_t>(b);
}

std::vector<const EnumMember*> MembersByValue(const TypeInfo& type, EnumRange range) {
    std::vector<const EnumMember*> members;
    for (const auto& member : type.enumMembers)
        members.push_back(&member);
    std::stable_sort(members.begin(), members.end(), [&](const EnumMember* a, const EnumMember* b) {
        return Less(a->value, b->value, range);
    });
    return members;
}

/// A number fitted to the underlying type, as the registry's 64-bit pattern; empty when it does not fit.
std::optional<std::int64_t> FitNumber(const WholeNumber& number, EnumRange range) {
    if (range.isSigned) {
        const std::uint64_t limit = std::uint64_t{1} << (range.bits - 1);
        if (number.negative ? number.magnitude > limit : number.magnitude >= limit)
            return std::nullopt;
        return number.negative ? static_cast<std::int64_t>(~number.magnitude + 1)
                               : static_cast<std::int64_t>(number.magnitude);
    }
    if (number.negative && number.magnitude != 0)
        return std::nullopt;
    if (range.bits < 64 && number.magnitude >= (std::uint64_t{1} << range.bits))
        return std::nullopt;
    return static_cast<std::int64_t>(number.magnitude);
}

/// Member names and numbers, several joined by ','; empty when any piece is neither.
std::optional<std::int64_t> ParseMembers(const TypeInfo& type, std::string_view text, EnumRange range) {
    std::uint64_t bits = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view piece = TrimWhiteSpace(text.substr(0, comma));
        if (piece.empty())
            return std::nullopt;
        const char first = piece.front();
        if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
            std::optional<std::int64_t> number;
            try {
                number = FitNumber(ParseWholeNumber(piece), range);
            } catch (const std::exception&) {
                return std::nullopt;
            }
            if (!number)
                return std::nullopt;
            bits |= static_cast<std::uint64_t>(*number);
        } else if (const EnumMember* member = type.FindEnumMember(piece)) {
            bits |= static_cast<std::uint64_t>(member->value);
        } else {
            return std::nullopt;
        }
        if (comma == std::string_view::npos)
            return static_cast<std::int64_t>(bits);
        text.remove_prefix(comma + 1);
    }
}

} // namespace

std::string GetEnumValue(const TypeInfo& type, std::int64_t value, EnumRange range) {
    std::string annotated = StringValue::GetStringValue(type, value);
    if (!annotated.empty())
        return annotated;
    return EnumText(type, value, range);
}

std::int64_t GetEnumMember(const TypeInfo& type, std::string_view value, EnumRange range) {
    for (const EnumMember* member : MembersByValue(type, range)) {
        const StringValue* annotation = StringValue::Find(type, member->name);
        if ((annotation ? std::string_view(annotation->Value()) : std::string_view()) == value)
            return member->value;
    }
    if (const auto parsed = ParseMembers(type, value, range))
        return *parsed;
    Engine::Log::Warning(fmt::format("{} not found in {}", value, type.name));
    return 0;
}

} // namespace Tessivar::Utils
