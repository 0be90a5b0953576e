#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessivar::Utils {

/// A character set for turning the library's UTF-8 text into bytes and back. Unconvertible input never
/// fails: a character the set lacks is written as '?', a byte sequence that is no character is read as
/// U+FFFD (each offending byte once).
class TextEncoding {
public:
    /// The encoding of a locale's character set name as `nl_langinfo(CODESET)` reports it. The C locale's
    /// "ANSI_X3.4-1968" (and plain ASCII) count as UTF-8, of which ASCII is the part that locale promises.
    static TextEncoding ForCodeset(std::string_view codeset);
    /// UTF-8, the encoding of the library's own text.
    static TextEncoding Utf8();

    /// "utf-8", or the character set name for another encoding.
    const std::string& Name() const { return name; }
    bool IsUtf8() const { return utf8; }
    /// `text` (UTF-8) in this encoding.
    std::vector<std::uint8_t> GetBytes(std::string_view text) const;
    /// GetBytes(text) without a copy where `text` already is its encoded form (valid UTF-8 in UTF-8): a view
    /// of `text`, else of `converted`, which then holds the converted bytes. Valid while both are.
    std::span<const std::uint8_t> ViewBytes(std::string_view text,
                                            std::vector<std::uint8_t>& converted) const;
    /// `bytes` of this encoding as UTF-8 text.
    std::string GetString(std::span<const std::uint8_t> bytes) const;

private:
    TextEncoding(std::string codeset, bool isUtf8) : name(std::move(codeset)), utf8(isUtf8) {}

    std::string name;
    bool utf8;
};

/// The encoding of every conversion between text and bytes in the utility library: the character set of the
/// process's locale environment (LC_ALL, LC_CTYPE, LANG), fixed when first asked for.
const TextEncoding& encoding();

} // namespace Tessivar::Utils
