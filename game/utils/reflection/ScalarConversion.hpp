#pragma once

#include "engine/system/DateTime.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>

namespace Tessivar::Utils::Detail {

/// The kinds of value ConvertValue turns into one another.
enum class ScalarKind {
    Bool,
    Int8,
    Int16,
    Int32,
    Int64,
    UInt8,
    UInt16,
    UInt32,
    UInt64,
    Float32,
    Float64,
    Text,
    Date
};

/// A value of one of those kinds; whole numbers travel as int64 (signed kinds) or uint64 (unsigned ones).
using Scalar = std::variant<bool, std::int64_t, std::uint64_t, float, double, std::string, Engine::DateTime>;

/// `value` (which came from a value of C++ type `source`, named in failures) converted to `target`: whole
/// results already fit the target's range. Throws InvalidConversionError, TextFormatError or
/// ArithmeticOverflowError.
Scalar ConvertScalar(const Scalar& value, ScalarKind target, std::type_index source);

/// The message of a failed conversion from `source` to `target`.
std::string CannotConvertMessage(std::type_index source, std::type_index target);

/// The kind a C++ type converts as, if any. `char` and the other character types are not numbers here.
template <class T> constexpr std::optional<ScalarKind> KindOf() {
    if constexpr (std::is_same_v<T, bool>)
        return ScalarKind::Bool;
    else if constexpr (std::is_same_v<T, float>)
        return ScalarKind::Float32;
    else if constexpr (std::is_same_v<T, double>)
        return ScalarKind::Float64;
    else if constexpr (std::is_same_v<T, std::string>)
        return ScalarKind::Text;
    else if constexpr (std::is_same_v<T, Engine::DateTime>)
        return ScalarKind::Date;
    else if constexpr (std::is_same_v<T, signed char> || std::is_same_v<T, short> || std::is_same_v<T, int> ||
                       std::is_same_v<T, long> || std::is_same_v<T, long long>) {
        constexpr ScalarKind bySize[] = {ScalarKind::Int8, ScalarKind::Int16, ScalarKind::Int32,
                                         ScalarKind::Int64};
        return bySize[sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 1 : sizeof(T) == 4 ? 2 : 3];
    } else if constexpr (std::is_same_v<T, unsigned char> || std::is_same_v<T, unsigned short> ||
                         std::is_same_v<T, unsigned> || std::is_same_v<T, unsigned long> ||
                         std::is_same_v<T, unsigned long long>) {
        constexpr ScalarKind bySize[] = {ScalarKind::UInt8, ScalarKind::UInt16, ScalarKind::UInt32,
                                         ScalarKind::UInt64};
        return bySize[sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 1 : sizeof(T) == 4 ? 2 : 3];
    } else
        return std::nullopt;
}

/// Whether values of T can be converted from (texts may also be given as C strings and views).
template <class T>
inline constexpr bool IsScalarSource = KindOf<T>().has_value() || std::is_same_v<T, const char*> ||
                                       std::is_same_v<T, char*> || std::is_same_v<T, std::string_view>;

/// `value` as a Scalar.
template <class T> Scalar ToScalar(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, Engine::DateTime>)
        return value;
    else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>)
        return value ? std::string(value) : std::string();
    else if constexpr (std::is_same_v<T, std::string_view>)
        return std::string(value);
    else if constexpr (std::is_signed_v<T>)
        return static_cast<std::int64_t>(value);
    else
        return static_cast<std::uint64_t>(value);
}

/// A converted Scalar as T (the kind of T, so whole numbers already fit).
template <class T> T FromScalar(Scalar&& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, Engine::DateTime>)
        return std::get<T>(std::move(value));
    else if constexpr (std::is_signed_v<T>)
        return static_cast<T>(std::get<std::int64_t>(value));
    else
        return static_cast<T>(std::get<std::uint64_t>(value));
}

} // namespace Tessivar::Utils::Detail
