#include "engine/nrbf/Utf8.hpp"

#include <gtest/gtest.h>
#include <string>

using namespace Engine::Nrbf;

namespace {

struct Sequence {
    const char* what;
    std::string bytes;
    bool valid;
};

const Sequence Sequences[] = {
    {"two-byte e acute", "\xC3\xA9", true},          {"three-byte euro sign", "\xE2\x82\xAC", true},
    {"four-byte emoji", "\xF0\x9F\x98\x80", true},   {"largest scalar value", "\xF4\x8F\xBF\xBF", true},
    {"lone continuation byte", "\x80", false},       {"byte that never starts a sequence", "\xFF", false},
    {"overlong slash", "\xC0\xAF", false},           {"overlong three-byte zero", "\xE0\x80\x80", false},
    {"surrogate half", "\xED\xA0\x80", false},       {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
    {"lead byte followed by ASCII", "\xC3(", false}, {"sequence cut short", "\xE2\x82", false},
};

// The ASCII fast path reads whole words: every sequence must be judged alike wherever it sits relative to
// them, at the start, inside, across a word's end and at the very end of texts short and long.
TEST(Utf8Validation, JudgesEverySequenceAlikeAtEveryPositionInAsciiText) {
    for (const auto& sequence : Sequences) {
        for (std::size_t before = 0; before <= 17; ++before) {
            for (std::size_t after :
                 {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{23}}) {
                const std::string text = std::string(before, 'a') + sequence.bytes + std::string(after, 'z');
                EXPECT_EQ(IsValidUtf8(text), sequence.valid)
                    << sequence.what << " after " << before << " and before " << after << " ASCII bytes";
            }
        }
    }
}

TEST(Utf8Validation, AcceptsAsciiOfAnyLengthAndTextMixingRunsWithSequences) {
    for (std::size_t length = 0; length <= 40; ++length) {
        EXPECT_TRUE(IsValidUtf8(std::string(length, '\x7F'))) << length;
    }
    EXPECT_TRUE(
        IsValidUtf8("Tessivar.Profiles.PlayerProfile+\xC3\x89l\xC3\xA9ment, Version=1.0.0.0 \xE2\x82\xAC"
                    "\xF0\x9F\x98\x80 and the rest in plain ASCII"));
    // One bad byte far into a long name, after valid sequences.
    EXPECT_FALSE(IsValidUtf8("Tessivar.Profiles.\xC3\xA9" + std::string(30, 'x') + "\xC3\xA9" +
                             std::string(13, 'y') + "\x80" + std::string(9, 'z')));
}

} // namespace
