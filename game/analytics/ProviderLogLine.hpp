#pragma once

#include "game/analytics/EnumeratorName.hpp"

#include <array>
#include <cstddef>
#include <fmt/format.h>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tessivar::Analytics {

/// What every analytics log line starts with.
inline constexpr std::string_view ProviderLogPrefix = "GAAnalyticsProvider: ";

/// The text of one argument in a provider log line; an empty value (null, empty optional) gives no text.
inline std::string ArgumentText(std::string_view text) {
    return std::string(text);
}
inline std::string ArgumentText(const std::string& text) {
    return text;
}
inline std::string ArgumentText(const char* text) {
    return text == nullptr ? std::string() : std::string(text);
}
inline std::string ArgumentText(std::nullptr_t) {
    return {};
}
template <class T>
requires std::is_arithmetic_v<T> std::string ArgumentText(T value) {
    return fmt::format("{}", value);
}
template <class E>
requires boost::describe::has_describe_enumerators<E>::value std::string ArgumentText(E value) {
    return EnumeratorName(value);
}
template <class T> std::string ArgumentText(const std::optional<T>& value) {
    return value ? ArgumentText(*value) : std::string();
}

/// "GAAnalyticsProvider: " + operation + "(" + the texts joined by ", " with one space before the first
/// and one after the last + ")"; no texts give an empty pair of parentheses.
std::string ProviderLogLineOfTexts(std::string_view operation, std::span<const std::string> texts);

/// The provider log line for `operation` called with `args`, each written by ArgumentText.
template <class... Args> std::string ProviderLogLine(std::string_view operation, const Args&... args) {
    const std::array<std::string, sizeof...(Args)> texts{ArgumentText(args)...};
    return ProviderLogLineOfTexts(operation, texts);
}

} // namespace Tessivar::Analytics
