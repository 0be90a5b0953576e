#include "game/utils/text/TextEncoding.hpp"

#include "engine/nrbf/Utf8.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <memory>

namespace Tessivar::Utils {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

std::string Normalised(std::string_view codeset) {
    std::string out;
    for (char c : codeset)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

/// An open conversion; closed with the object.
class Converter {
public:
    Converter(const std::string& to, const std::string& from)
        : handle(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (Valid())
            iconv_close(handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return handle != reinterpret_cast<iconv_t>(-1); }

    /// Converts all of `input`; `onInvalid` is told the rest of the input at a sequence the conversion
    /// refuses, appends its replacement to `out` and returns how many input bytes to skip.
    template <class OnInvalid> std::string Run(std::string_view input, OnInvalid onInvalid) const {
        std::string out;
        std::string buffer(4 * input.size() + 16, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        while (true) {
            char* outStart = buffer.data();
            std::size_t outLeft = buffer.size();
            const std::size_t result = inLeft == 0 ? iconv(handle, nullptr, nullptr, &outStart, &outLeft)
                                                   : iconv(handle, &in, &inLeft, &outStart, &outLeft);
            const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
            out.append(buffer.data(), buffer.size() - outLeft);
            if (error == E2BIG)
                continue;
            if (error == EILSEQ || error == EINVAL) {
                const std::size_t skip = std::min(inLeft, onInvalid(std::string_view(in, inLeft), out));
                in += skip;
                inLeft -= skip;
                continue;
            }
            if (error != 0 || inLeft == 0)
                return out;
        }
    }

private:
    iconv_t handle;
};

// `text` rebuilt sequence by sequence, each byte that starts no valid sequence read as U+FFFD; slow, and
// only for a text that IsValidUtf8 refused.
std::string ReplacedInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        if (auto decoded = Engine::Nrbf::DecodeUtf8(text)) {
            out.append(text.substr(0, decoded->size));
            text.remove_prefix(decoded->size);
        } else {
            out.append(Replacement);
            text.remove_prefix(1);
        }
    }
    return out;
}

std::string CurrentCodeset() {
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return "ANSI_X3.4-1968"; // an unknown locale name leaves the process in the C locale
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return codeset;
}

} // namespace

TextEncoding TextEncoding::Utf8() {
    return TextEncoding("utf-8", true);
}

TextEncoding TextEncoding::ForCodeset(std::string_view codeset) {
    const std::string key = Normalised(codeset);
    if (key.empty() || key == "UTF8" || key == "ANSIX341968" || key == "ASCII" || key == "USASCII")
        return Utf8();
    // A character set the converter does not know cannot be honoured; UTF-8 loses nothing.
    if (!Converter("UTF-8", std::string(codeset)).Valid())
        return Utf8();
    return TextEncoding(std::string(codeset), false);
}

std::vector<std::uint8_t> TextEncoding::GetBytes(std::string_view text) const {
    std::vector<std::uint8_t> converted;
    const std::span<const std::uint8_t> bytes = ViewBytes(text, converted);
    return converted.empty() ? std::vector(bytes.begin(), bytes.end()) : converted;
}

std::span<const std::uint8_t> TextEncoding::ViewBytes(std::string_view text,
                                                      std::vector<std::uint8_t>& converted) const {
    // Valid text, nearly every text, is its own UTF-8 bytes.
    if (utf8 && Engine::Nrbf::IsValidUtf8(text))
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    std::string bytes;
    if (utf8) {
        bytes = ReplacedInvalidUtf8(text);
    } else {
        Converter converter(name, "UTF-8");
        bytes = converter.Run(text, [](std::string_view rest, std::string& out) -> std::size_t {
            out += '?';
            auto decoded = Engine::Nrbf::DecodeUtf8(rest);
            return decoded ? decoded->size : 1;
        });
    }
    converted.assign(bytes.begin(), bytes.end());
    return converted;
}

std::string TextEncoding::GetString(std::span<const std::uint8_t> bytes) const {
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (utf8)
        return Engine::Nrbf::IsValidUtf8(raw) ? std::string(raw) : ReplacedInvalidUtf8(raw);
    Converter converter("UTF-8", name);
    return converter.Run(raw, [](std::string_view, std::string& out) -> std::size_t {
        out.append(Replacement);
        return 1;
    });
}

const TextEncoding& encoding() {
    static const TextEncoding chosen = TextEncoding::ForCodeset(CurrentCodeset());
    return chosen;
}

} // namespace Tessivar::Utils
