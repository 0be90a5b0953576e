#include "game/utils/text/TextEncoding.hpp"

#include <gtest/gtest.h>

using Tessivar::Utils::TextEncoding;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(TextEncodingTest, TheLocaleCharacterSetChoosesTheEncoding) {
    const struct Case {
        const char* codeset;
        bool utf8;
    } cases[] = {{"UTF-8", true},           {"utf8", true},        {"ANSI_X3.4-1968", true}, {"", true},
                 {"no-such-charset", true}, {"ISO-8859-1", false}, {"KOI8-R", false}};
    for (const auto& c : cases) {
        const auto encoding = TextEncoding::ForCodeset(c.codeset);
        EXPECT_EQ(encoding.IsUtf8(), c.utf8) << c.codeset;
        EXPECT_EQ(encoding.Name(), c.utf8 ? "utf-8" : c.codeset);
    }
}

TEST(TextEncodingTest, ConversionsReplaceWhatTheyCannotCarry) {
    const auto utf8 = TextEncoding::Utf8();
    const auto latin1 = TextEncoding::ForCodeset("ISO-8859-1");
    const struct Case {
        const char* what;
        const TextEncoding& encoding;
        std::string text;
        std::string bytes;
    } cases[] = {
        {"plain UTF-8", utf8, "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"Latin-1 letters", latin1, "caf\xC3\xA9", "caf\xE9"},
        {"a character Latin-1 lacks", latin1, "5 \xE2\x82\xAC!", "5 ?!"},
        {"empty", latin1, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.encoding.GetBytes(c.text), Bytes(c.bytes)) << c.what;
        if (c.bytes.find('?') == std::string::npos) {
            EXPECT_EQ(c.encoding.GetString(Bytes(c.bytes)), c.text) << c.what;
        }
    }
}

TEST(TextEncodingTest, MalformedUtf8BecomesReplacementCharacters) {
    const auto utf8 = TextEncoding::Utf8();
    const struct Case {
        std::string bytes;
        std::string text;
    } cases[] = {{"a\xFF"
                  "b",
                  "a\xEF\xBF\xBD"
                  "b"},
                 {"\xC3", "\xEF\xBF\xBD"},
                 {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                 {"\xEF\xBB\xBFhi", "\xEF\xBB\xBFhi"}};
    for (const auto& c : cases) {
        EXPECT_EQ(utf8.GetString(Bytes(c.bytes)), c.text);
        EXPECT_EQ(utf8.GetBytes(c.bytes), Bytes(c.text));
    }
    EXPECT_EQ(TextEncoding::ForCodeset("ISO-8859-1").GetBytes("a\xFF"), Bytes("a?"));
}

// Valid text is checked many bytes at a time and copied whole; a fault anywhere in a long text, before,
// across or after those steps, must still be found and replaced, and nothing else changed.
TEST(TextEncodingTest, AFaultAnywhereInALongTextIsReplacedAndTheRestKept) {
    const auto utf8 = TextEncoding::Utf8();
    const struct Fault {
        const char* what;
        std::string bytes;
        std::string text;
    } faults[] = {
        {"nothing wrong", "", ""},
        {"a two-byte letter", "\xC3\xA9", "\xC3\xA9"},
        {"a four-byte letter", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"a stray continuation byte", "\x80", "\xEF\xBF\xBD"},
        {"an invalid byte", "\xFF", "\xEF\xBF\xBD"},
        {"a letter cut short", "\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a NUL character", std::string(1, '\0'), std::string(1, '\0')},
    };
    for (const auto& fault : faults) {
        for (std::size_t before : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 63u}) {
            for (std::size_t after : {0u, 1u, 8u, 17u}) {
                const std::string head(before, 'h'), tail(after, 't');
                const std::string bytes = head + fault.bytes + tail;
                const std::string text = head + fault.text + tail;
                EXPECT_EQ(utf8.GetString(Bytes(bytes)), text) << fault.what << ' ' << before << '+' << after;
                EXPECT_EQ(utf8.GetBytes(bytes), Bytes(text)) << fault.what << ' ' << before << '+' << after;
            }
        }
    }
}

TEST(TextEncodingTest, AViewOfTheBytesIsTheTextItselfOnlyWhereNothingIsConverted) {
    const auto utf8 = TextEncoding::Utf8();
    const auto latin1 = TextEncoding::ForCodeset("ISO-8859-1");
    const struct Case {
        const char* what;
        const TextEncoding& encoding;
        std::string text;
        bool itself;
    } cases[] = {
        {"valid UTF-8", utf8, "caf\xC3\xA9 " + std::string(40, 'x'), true},
        {"empty", utf8, "", true},
        {"malformed UTF-8", utf8, std::string(40, 'x') + "\xFF", false},
        {"another encoding", latin1, "caf\xC3\xA9", false},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> converted;
        const std::span<const std::uint8_t> view = c.encoding.ViewBytes(c.text, converted);
        EXPECT_EQ(std::vector(view.begin(), view.end()), c.encoding.GetBytes(c.text)) << c.what;
        if (c.itself) {
            EXPECT_EQ(static_cast<const void*>(view.data()), static_cast<const void*>(c.text.data()))
                << c.what;
        } else {
            EXPECT_EQ(view.data(), converted.data()) << c.what;
        }
    }
}

} // namespace
