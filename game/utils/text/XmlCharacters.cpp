#include "game/utils/text/XmlCharacters.hpp"

#include "engine/core/Log.hpp"
#include "engine/nrbf/Utf8.hpp"

#include <cctype>
#include <fmt/format.h>

namespace Tessivar::Utils::Text {

namespace {

bool HasNoXmlPlace(char32_t c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF;
}

std::string Reference(char32_t c) {
    return fmt::format("&#x{:X};", static_cast<std::uint32_t>(c));
}

} // namespace

void RequireXmlText(std::string_view text, TextWalk& walk) {
    std::string unfit;
    for (std::size_t at = 0; at < text.size();) {
        const auto decoded = Engine::Nrbf::DecodeUtf8(text.substr(at));
        if (!decoded)
            walk.Fail(fmt::format(
                "the text holds a byte 0x{:02X} that is no UTF-8 character, which XML cannot carry",
                static_cast<unsigned char>(text[at])));
        if (decoded->codePoint == 0)
            walk.Fail("the text holds a NUL character, which XML cannot carry");
        if (HasNoXmlPlace(decoded->codePoint) && unfit.empty())
            unfit = fmt::format("U+{:04X}", static_cast<std::uint32_t>(decoded->codePoint));
        at += decoded->size;
    }
    if (!unfit.empty())
        Engine::Log::Warning(
            "at " + walk.Path() + ": the text holds " + unfit +
            ", which XML 1.0 has no place for; it is written as a character reference, as the .NET "
            "serialiser writes it, which this library reads back but a conforming XML reader refuses");
}

std::string WithCharacterReferences(std::string_view saved) {
    std::string out;
    out.reserve(saved.size());
    for (std::size_t at = 0; at < saved.size(); ++at) {
        const char c = saved[at];
        if (c == '\r') {
            out += Reference('\r');
        } else if (c == '&' && saved.substr(at, 2) == "&#" && at + 2 < saved.size() &&
                   std::isdigit(static_cast<unsigned char>(saved[at + 2]))) {
            // The parser's own decimal reference; "&#" in text is always written "&amp;#".
            const auto end = saved.find(';', at);
            out +=
                Reference(static_cast<char32_t>(std::stoul(std::string(saved.substr(at + 2, end - at - 2)))));
            at = end;
        } else if (saved.substr(at, 3) == "\xEF\xBF\xBE" || saved.substr(at, 3) == "\xEF\xBF\xBF") {
            out += Reference(saved[at + 2] == '\xBE' ? 0xFFFE : 0xFFFF);
            at += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace Tessivar::Utils::Text
