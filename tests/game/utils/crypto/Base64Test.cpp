#include "game/utils/crypto/Base64.hpp"

#include "CryptoTestSupport.hpp"
#include "game/utils/crypto/CryptoErrors.hpp"

#include <gtest/gtest.h>

using namespace Tessivar::Utils;
using Tessivar::CryptoTests::Bytes;

namespace {

TEST(Base64Test, TheTestVectorsOfRfc4648EncodeAndDecode) {
    const struct Case {
        const char* data;
        const char* text;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToBase64(Bytes(c.data)), c.text) << c.data;
        EXPECT_EQ(FromBase64(c.text), Bytes(c.data)) << c.text;
    }
}

TEST(Base64Test, EveryByteValueSurvivesWithoutLineBreaks) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - i);
    for (std::size_t length : {1u, 2u, 3u, 47u, 48u, 49u, 256u}) {
        const std::vector<std::uint8_t> data(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        const std::string text = ToBase64(data);
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4) << length;
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos)
            << length;
        EXPECT_EQ(FromBase64(text), data) << length;
    }
}

TEST(Base64Test, AnythingButStrictStandardBase64IsRefused) {
    const char* cases[] = {
        "Zg=",        // length not a multiple of 4
        "Zm9vY",      // ditto, no padding
        "Z===",       // three padding characters
        "====",       // padding only
        "Zg==Zg==",   // padding inside the text
        "Zm=v",       // padding before a letter
        "Zm9\n",      // a line break
        "Zm9v\r\nYm", // a broken line
        " Zm9vY==",   // white space in front
        "Zm9vYg= ",   // white space behind
        "Zm-v",       // URL-safe letters
        "Zm_v",       // ditto
        "Zm\xC3\xA9", // a letter outside ASCII
        "Zm9v----",   // PEM's end marker
    };
    for (const char* text : cases)
        EXPECT_THROW(FromBase64(text), Base64FormatError) << '"' << text << '"';
}

TEST(Base64Test, UnusedLowBitsOfTheLastLetterAreIgnored) {
    EXPECT_EQ(FromBase64("Zh=="), Bytes("f"));
    EXPECT_EQ(FromBase64("Zm9="), Bytes("fo"));
}

} // namespace
