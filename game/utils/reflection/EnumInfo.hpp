#pragma once

#include "engine/reflect/Registry.hpp"

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>

namespace Tessivar::Utils {

/// The width and signedness of an enumeration's underlying type, which the run-time forms cannot see.
struct EnumRange {
    bool isSigned = true;
    int bits = 64;
};

/// The range of E's underlying type.
template <class E> constexpr EnumRange EnumRangeOf() {
    using Underlying = std::underlying_type_t<E>;
    return {std::is_signed_v<Underlying>, static_cast<int>(sizeof(Underlying) * 8)};
}

/// The value of `e` as the registry keeps enumeration values (the bit pattern widened to 64 bits).
template <class E> std::int64_t EnumBits(E e) {
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(e));
}

/// The registry's entry of the enumeration `type`; throws UnregisteredTypeError when it was never
/// registered with RegisterEnum.
const Engine::Reflect::TypeInfo& EnumTypeOf(std::type_index type);
template <class E> const Engine::Reflect::TypeInfo& EnumTypeOf() {
    static_assert(std::is_enum_v<E>, "an enumeration type is needed");
    return EnumTypeOf(typeid(E));
}

/// The member that names `value`: the first one declared with that value, or null for an undefined number.
const Engine::Reflect::EnumMember* MemberNaming(const Engine::Reflect::TypeInfo& type, std::int64_t value);

/// The text form of `value`: the name of the member that names it, else the number in decimal.
std::string EnumText(const Engine::Reflect::TypeInfo& type, std::int64_t value, EnumRange range);

} // namespace Tessivar::Utils
