#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Nrbf {

/// A code point decoded from the front of a UTF-8 text and the bytes it took.
struct DecodedChar {
    char32_t codePoint;
    std::size_t size;
};

/// Decodes one code point from the front of `text`; nothing for a malformed, overlong, surrogate or
/// truncated sequence.
std::optional<DecodedChar> DecodeUtf8(std::string_view text);

/// Whether `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

/// Whether `codePoint` is a Unicode scalar value (encodable in UTF-8).
bool IsScalarValue(char32_t codePoint);

/// Appends the UTF-8 form of a scalar value.
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace Engine::Nrbf
