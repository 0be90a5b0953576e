#pragma once

#include "game/utils/reflection/EnumInfo.hpp"
#include "game/utils/reflection/ReflectionErrors.hpp"
#include "game/utils/reflection/ScalarConversion.hpp"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace Tessivar::Utils {

/// Converts `value` to T, the general conversion between the basic value types:
/// - a value already of type T comes back unchanged, and anything goes into a std::any;
/// - numbers, bool and text convert among themselves (bool, signed and unsigned integers of 8 to 64 bits,
///   float, double, std::string; texts may also be given as C strings or views). A fraction converted to a
///   whole type is rounded to the nearest integer, halves to the even one; 0 is false, anything else true,
///   true is 1. Texts are read and written in the current culture (CurrentNumberFormat);
/// - an Engine::DateTime converts to and from text only, as GeneralDateFormat writes it and ParseDateTime
///   reads it;
/// - a registered enumeration converts like its underlying number, and to text as its member name;
/// - a std::any converts as the value it holds; an empty one gives an empty T for the nullable types
///   (std::shared_ptr, std::optional, pointers) and "" for std::string, and fails for any other T.
/// Throws InvalidConversionError for a pair of types that do not convert, TextFormatError for a text that
/// does not read as T and ArithmeticOverflowError for a value outside T's range.
template <class T, class TU> T ConvertValue(const TU& value);

namespace Detail {

template <class T> struct IsNullable : std::is_pointer<T> {};
template <class X> struct IsNullable<std::shared_ptr<X>> : std::true_type {};
template <class X> struct IsNullable<std::optional<X>> : std::true_type {};

template <class T, class E> T ConvertEnum(E value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return EnumText(EnumTypeOf<E>(), EnumBits(value), EnumRangeOf<E>());
    } else if constexpr (KindOf<T>().has_value() && !std::is_same_v<T, Engine::DateTime>) {
        return ConvertValue<T>(static_cast<std::underlying_type_t<E>>(value));
    } else {
        throw InvalidConversionError(CannotConvertMessage(typeid(E), typeid(T)));
    }
}

/// The types a std::any may hold for ConvertValue to see through it.
template <class T, class... Held> std::optional<T> ConvertHeld(const std::any& value) {
    std::optional<T> result;
    ((!result && value.type() == typeid(Held)
          ? (result.emplace(ConvertValue<T>(*std::any_cast<Held>(&value))), 0)
          : 0),
     ...);
    return result;
}

template <class T> T ConvertAny(const std::any& value) {
    if (!value.has_value()) {
        if constexpr (IsNullable<T>::value || std::is_same_v<T, std::string>)
            return T{};
        else
            throw InvalidConversionError(CannotConvertMessage(typeid(void), typeid(T)));
    } else {
        if (value.type() == typeid(T))
            return *std::any_cast<T>(&value);
        std::optional<T> result =
            ConvertHeld<T, bool, signed char, short, int, long, long long, unsigned char, unsigned short,
                        unsigned, unsigned long, unsigned long long, float, double, std::string, const char*,
                        std::string_view, Engine::DateTime>(value);
        if (!result)
            throw InvalidConversionError(CannotConvertMessage(value.type(), typeid(T)));
        return std::move(*result);
    }
}

} // namespace Detail

template <class T, class TU> T ConvertValue(const TU& value) {
    using Source = std::decay_t<const TU>; // keeps a string literal a pointer to const
    if constexpr (std::is_same_v<T, Source>) {
        return value;
    } else if constexpr (std::is_same_v<Source, std::any>) {
        return Detail::ConvertAny<T>(value);
    } else if constexpr (std::is_same_v<T, std::any>) {
        return std::any(Source(value));
    } else if constexpr (std::is_enum_v<Source>) {
        return Detail::ConvertEnum<T>(value);
    } else if constexpr (Detail::KindOf<T>().has_value() && Detail::IsScalarSource<Source>) {
        return Detail::FromScalar<T>(
            Detail::ConvertScalar(Detail::ToScalar<Source>(value), *Detail::KindOf<T>(), typeid(Source)));
    } else {
        throw InvalidConversionError(Detail::CannotConvertMessage(typeid(Source), typeid(T)));
    }
}

} // namespace Tessivar::Utils
