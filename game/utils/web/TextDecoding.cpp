#include "game/utils/web/TextDecoding.hpp"

#include <algorithm>
#include <cctype>

namespace Tessivar::Utils {

namespace {

constexpr char32_t Replacement = 0xFFFD;

enum class Endian { Little, Big };

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = Replacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Copies well-formed sequences and replaces each maximal malformed part with one U+FFFD.
std::string FromUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, cp = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, cp = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, cp = lead & 0x07, minimum = 0x10000;
        }
        std::size_t taken = 1;
        bool good = length != 0;
        while (good && taken < length) {
            if (i + taken >= bytes.size() || (bytes[i + taken] & 0xC0) != 0x80) {
                good = false;
                break;
            }
            cp = (cp << 6) | (bytes[i + taken] & 0x3F);
            ++taken;
        }
        if (good && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            good = false;
        if (good) {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), length);
            i += length;
        } else {
            AppendUtf8(out, Replacement);
            i += taken;
        }
    }
    return out;
}

std::string FromUtf16(std::span<const std::uint8_t> bytes, Endian endian) {
    std::string out;
    auto unitAt = [&](std::size_t at) -> char32_t {
        return endian == Endian::Little ? char32_t(bytes[at] | (bytes[at + 1] << 8))
                                        : char32_t((bytes[at] << 8) | bytes[at + 1]);
    };
    std::size_t i = 0;
    while (i + 1 < bytes.size()) {
        const char32_t unit = unitAt(i);
        i += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < bytes.size()) {
            const char32_t low = unitAt(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 2;
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        AppendUtf8(out, unit);
    }
    if (i < bytes.size())
        AppendUtf8(out, Replacement);
    return out;
}

std::string FromUtf32(std::span<const std::uint8_t> bytes, Endian endian) {
    std::string out;
    std::size_t i = 0;
    for (; i + 3 < bytes.size(); i += 4) {
        const char32_t cp = endian == Endian::Little
                                ? char32_t(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) |
                                           (char32_t(bytes[i + 3]) << 24))
                                : char32_t((char32_t(bytes[i]) << 24) | (bytes[i + 1] << 16) |
                                           (bytes[i + 2] << 8) | bytes[i + 3]);
        AppendUtf8(out, cp);
    }
    if (i < bytes.size())
        AppendUtf8(out, Replacement);
    return out;
}

std::string FromLatin1(std::span<const std::uint8_t> bytes) {
    std::string out;
    for (const std::uint8_t byte : bytes)
        AppendUtf8(out, byte);
    return out;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> mark) {
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

std::string Trim(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    const auto end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::string DecodeBodyText(std::span<const std::uint8_t> bytes) {
    // The four-byte marks first: the UTF-32 LE mark begins like the UTF-16 LE one.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00}))
        return FromUtf32(bytes.subspan(4), Endian::Little);
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF}))
        return FromUtf32(bytes.subspan(4), Endian::Big);
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return FromUtf8(bytes.subspan(3));
    if (StartsWith(bytes, {0xFF, 0xFE}))
        return FromUtf16(bytes.subspan(2), Endian::Little);
    if (StartsWith(bytes, {0xFE, 0xFF}))
        return FromUtf16(bytes.subspan(2), Endian::Big);
    return FromUtf8(bytes);
}

std::string DecodeWithCharset(std::span<const std::uint8_t> bytes,
                              const std::optional<std::string>& charset) {
    const std::string name = charset ? Lower(*charset) : std::string();
    if (name == "iso-8859-1" || name == "latin1" || name == "iso_8859-1" || name == "l1")
        return FromLatin1(bytes);
    if (name == "utf-16le")
        return FromUtf16(bytes, Endian::Little);
    if (name == "utf-16be")
        return FromUtf16(bytes, Endian::Big);
    if (name == "utf-16") {
        if (StartsWith(bytes, {0xFF, 0xFE}))
            return FromUtf16(bytes.subspan(2), Endian::Little);
        if (StartsWith(bytes, {0xFE, 0xFF}))
            return FromUtf16(bytes.subspan(2), Endian::Big);
        return FromUtf16(bytes, Endian::Big); // the default byte order without a mark
    }
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return FromUtf8(bytes.subspan(3));
    return FromUtf8(bytes);
}

std::optional<std::string> CharsetOf(std::string_view contentType) {
    std::size_t at = contentType.find(';');
    while (at != std::string_view::npos) {
        const std::size_t next = contentType.find(';', at + 1);
        const std::string_view parameter = contentType.substr(
            at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
        const auto equals = parameter.find('=');
        if (equals != std::string_view::npos && Lower(Trim(parameter.substr(0, equals))) == "charset") {
            std::string value = Trim(parameter.substr(equals + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            if (!value.empty())
                return Lower(value);
        }
        at = next;
    }
    return std::nullopt;
}

} // namespace Tessivar::Utils
