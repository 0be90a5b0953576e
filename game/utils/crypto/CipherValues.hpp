#pragma once

#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/reflection/ConvertValue.hpp"
#include "game/utils/reflection/ReflectionErrors.hpp"

#include <string>
#include <string_view>
#include <type_traits>

namespace Tessivar::Utils::Detail {

/// The type a decrypting operation returns for a default of type T: texts given as C strings or views come
/// back as std::string, which owns its characters; every other type as itself.
template <class T> struct DecryptedType { using type = T; };
template <> struct DecryptedType<const char*> { using type = std::string; };
template <> struct DecryptedType<char*> { using type = std::string; };
template <> struct DecryptedType<std::string_view> { using type = std::string; };
/// See DecryptedType; arrays (string literals) decay first.
template <class T> using DecryptedTypeT = typename DecryptedType<std::decay_t<T>>::type;

/// `value` as text for encryption (ConvertValue). A null pointer is a missing value: ArgumentMissingError
/// naming "value", where ConvertValue alone would quietly make it "".
template <class T> std::string PlainText(const T& value) {
    if constexpr (std::is_pointer_v<T>)
        if (value == nullptr)
            throw ArgumentMissingError("value");
    return ConvertValue<std::string>(value);
}

/// A text is its own plain text, viewed where ConvertValue would copy it.
inline std::string_view PlainText(const std::string& value) {
    return value;
}

/// Logs that a decrypted text did not convert in `operation`, for `reason`. The text itself is left out: it
/// is the protected value, and the conversion errors' messages quote it.
void WarnUnconvertible(std::string_view operation, std::string_view reason);

/// The decrypted `text` as R, or `def` with a warning when it does not convert.
template <class R> R ConvertDecrypted(std::string text, R def, std::string_view operation) {
    // A text is already what ConvertValue would copy it into.
    if constexpr (std::is_same_v<R, std::string>) {
        return text;
    } else {
        try {
            return ConvertValue<R>(text);
        } catch (const InvalidConversionError&) {
            WarnUnconvertible(operation, "cannot be converted to the type asked for");
        } catch (const TextFormatError&) {
            WarnUnconvertible(operation, "is not in the format of the type asked for");
        } catch (const ArithmeticOverflowError&) {
            WarnUnconvertible(operation, "is outside the range of the type asked for");
        }
        return def;
    }
}

} // namespace Tessivar::Utils::Detail
