#include "engine/system/PreferencesFormat.hpp"

#include "engine/portability/BitCast.hpp"

#include <charconv>
#include <fmt/format.h>
#include <optional>

namespace Engine {

namespace {

constexpr std::string_view Header = "ElementsPreferences 1";
constexpr std::string_view Footer = "end";

void AppendQuoted(std::string& out, std::string_view bytes) {
    out += '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7e || c == '"' || c == '%')
            out += fmt::format("%{:02X}", byte);
        else
            out += c;
    }
    out += '"';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads one entry line token by token; every failure names the line.
class LineReader {
public:
    LineReader(std::string_view line_, int number_) : line(line_), number(number_) {}

    [[noreturn]] void Fail(std::string_view why) const {
        throw PreferencesFormatError(fmt::format("line {}: {}", number, why));
    }

    std::string_view Word() {
        const std::size_t end = std::min(line.find(' '), line.size());
        const std::string_view word = line.substr(0, end);
        line.remove_prefix(end);
        return word;
    }

    void Space() {
        if (line.empty() || line.front() != ' ')
            Fail("a space is missing");
        line.remove_prefix(1);
    }

    std::string Quoted() {
        if (line.empty() || line.front() != '"')
            Fail("a quoted text is missing");
        std::string out;
        std::size_t at = 1;
        for (;;) {
            if (at >= line.size())
                Fail("a quoted text is not closed");
            const char c = line[at];
            if (c == '"')
                break;
            if (c == '%') {
                const int high = at + 2 < line.size() ? HexDigit(line[at + 1]) : -1;
                const int low = at + 2 < line.size() ? HexDigit(line[at + 2]) : -1;
                if (high < 0 || low < 0)
                    Fail("a %XX escape is malformed");
                out += static_cast<char>(high * 16 + low);
                at += 3;
                continue;
            }
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte > 0x7e)
                Fail("a quoted text holds an unescaped byte");
            out += c;
            ++at;
        }
        line.remove_prefix(at + 1);
        return out;
    }

    std::int32_t Integer() {
        const std::string_view word = Word();
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (word.empty() || error != std::errc() || end != word.data() + word.size())
            Fail("an integer is malformed or out of range");
        return value;
    }

    float FloatBits() {
        const std::string_view word = Word();
        std::uint32_t bits = 0;
        const bool prefixed = word.size() == 10 && word.substr(0, 2) == "0x";
        const auto [end, error] = prefixed
                                      ? std::from_chars(word.data() + 2, word.data() + word.size(), bits, 16)
                                      : std::from_chars_result{word.data(), std::errc::invalid_argument};
        if (!prefixed || error != std::errc() || end != word.data() + word.size())
            Fail("a float is not 0x followed by eight hex digits");
        return BitCast<float>(bits);
    }

    void End() const {
        if (!line.empty())
            Fail("unexpected text after the value");
    }

private:
    std::string_view line;
    int number;
};

std::optional<std::string_view> NextLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return line;
}

} // namespace

std::string WritePreferences(const PreferenceMap& preferences) {
    std::string out(Header);
    out += '\n';
    for (const auto& [key, value] : preferences) {
        if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            out += "int ";
            AppendQuoted(out, key);
            out += fmt::format(" {}", *integer);
        } else if (const auto* real = std::get_if<float>(&value)) {
            out += "float ";
            AppendQuoted(out, key);
            out += fmt::format(" 0x{:08x}", BitCast<std::uint32_t>(*real));
        } else {
            out += "string ";
            AppendQuoted(out, key);
            out += ' ';
            AppendQuoted(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    out += Footer;
    out += '\n';
    return out;
}

PreferenceMap ReadPreferences(std::string_view text) {
    int number = 1;
    auto header = NextLine(text);
    if (!header || *header != Header)
        throw PreferencesFormatError("line 1: not a preferences file of a known version");

    PreferenceMap preferences;
    for (;;) {
        ++number;
        auto line = NextLine(text);
        if (!line)
            throw PreferencesFormatError(fmt::format("line {}: the file ends early", number));
        if (*line == Footer)
            break;
        LineReader reader(*line, number);
        const std::string_view type = reader.Word();
        reader.Space();
        std::string key = reader.Quoted();
        reader.Space();
        PreferenceValue value;
        if (type == "int")
            value = reader.Integer();
        else if (type == "float")
            value = reader.FloatBits();
        else if (type == "string")
            value = reader.Quoted();
        else
            reader.Fail("unknown value type");
        reader.End();
        if (!preferences.emplace(std::move(key), std::move(value)).second)
            reader.Fail("the key appears twice");
    }
    if (!text.empty())
        throw PreferencesFormatError(fmt::format("line {}: text after the end", number + 1));
    return preferences;
}

} // namespace Engine
