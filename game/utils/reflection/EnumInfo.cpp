#include "game/utils/reflection/EnumInfo.hpp"

#include "game/utils/reflection/ReflectionErrors.hpp"
#include "game/utils/reflection/TypeNames.hpp"

#include <fmt/format.h>

namespace Tessivar::Utils {

const Engine::Reflect::TypeInfo& EnumTypeOf(std::type_index type) {
    const auto* info = Engine::Reflect::Registry::Instance().Find(type);
    if (!info || !info->isEnum)
        throw UnregisteredTypeError(fmt::format(
            "The enumeration {} is not registered; register it with RegisterEnum", TypeName(type)));
    return *info;
}

const Engine::Reflect::EnumMember* MemberNaming(const Engine::Reflect::TypeInfo& type, std::int64_t value) {
    for (const auto& member : type.enumMembers)
        if (member.value == value)
            return &member;
    return nullptr;
}

std::string EnumText(const Engine::Reflect::TypeInfo& type, std::int64_t value, EnumRange range) {
    if (const auto* member = MemberNaming(type, value))
        return member->name;
    return range.isSigned ? std::to_string(value) : std::to_string(static_cast<std::uint64_t>(value));
}

} // namespace Tessivar::Utils
