#pragma once

#include "game/utils/reflection/EnumInfo.hpp"
#include "game/utils/reflection/StringValue.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessivar::Utils {

/// The text of an enumeration value: its StringValue annotation when that is not empty, else the member
/// name, else (for a number no member has) the number in decimal. The enumeration must be registered.
std::string GetEnumValue(const Engine::Reflect::TypeInfo& type, std::int64_t value, EnumRange range = {});
template <class E> std::string GetEnumValue(E e) {
    return GetEnumValue(EnumTypeOf<E>(), EnumBits(e), EnumRangeOf<E>());
}

/// The value whose text is `value`: the lowest-valued member whose annotation text equals it exactly (a
/// member without annotation has the empty text); else the value that `value` spells as member names or
/// numbers (case-sensitive; several joined by ',' are combined bit by bit); else, after the warning
/// "<value> not found in <qualified enumeration name>", 0.
std::int64_t GetEnumMember(const Engine::Reflect::TypeInfo& type, std::string_view value,
                           EnumRange range = {});
template <class E> E GetEnumMember(std::string_view value) {
    return static_cast<E>(GetEnumMember(EnumTypeOf<E>(), value, EnumRangeOf<E>()));
}

} // namespace Tessivar::Utils
