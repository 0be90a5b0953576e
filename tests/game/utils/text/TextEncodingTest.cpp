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

} // namespace
