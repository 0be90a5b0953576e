#include "game/utils/crypto/Base64.hpp"

#include "CryptoTestSupport.hpp"
#include "engine/system/Folders.hpp"
#include "game/utils/crypto/CryptoErrors.hpp"
#include "tests/support/process/ProgramRun.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>

using namespace Tessivar::Utils;
using Tessivar::CryptoTests::Bytes;
using Tessivar::CryptoTests::Text;
using Tessivar::CryptoTests::WriteBytes;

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

TEST(Base64Test, AnythingButStandardBase64IsRefused) {
    const char* cases[] = {
        "Zg=",        // length not a multiple of 4
        "Zm9vY",      // ditto, no padding
        "Z===",       // three padding characters
        "====",       // padding only
        "Zg==Zg==",   // padding inside the text
        "Zm=v",       // padding before a letter
        "Zm9\n",      // white space does not stand in for a missing letter
        "Zm9v\r\nYm", // ditto, a broken line
        " Zm9vY==",   // ditto, in front
        "Zm9vYg= ",   // ditto, behind
        "Zm9v\vYmFy", // a vertical tab is not white space here
        "Zm9v\fYmFy", // nor a form feed
        "Zm-v",       // URL-safe letters
        "Zm_v",       // ditto
        "Zm\xC3\xA9", // a letter outside ASCII
        "Zm9v----",   // PEM's end marker
    };
    for (const char* text : cases)
        EXPECT_THROW(FromBase64(text), Base64FormatError) << '"' << text << '"';
}

// OpenSSL's PEM encoder, an implementation of its own, as the reference for data of every length.
std::string ReferenceBase64(const std::vector<std::uint8_t>& data) {
    std::string text(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(),
                                        static_cast<int>(data.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::vector<std::uint8_t> NoiseOf(std::size_t size) {
    std::vector<std::uint8_t> data(size);
    std::uint32_t state = 12345;
    for (auto& byte : data) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 23);
    }
    return data;
}

TEST(Base64Test, DataOfEveryLengthEncodesAsTheReferenceAndComesBack) {
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= 70; ++length)
        lengths.push_back(length);
    for (std::size_t length : {1000u, 65536u, 65537u, 65538u})
        lengths.push_back(length);
    for (const std::size_t length : lengths) {
        const std::vector<std::uint8_t> data = NoiseOf(length);
        const std::string text = ToBase64(data);
        EXPECT_EQ(text, ReferenceBase64(data)) << length;
        EXPECT_EQ(FromBase64(text), data) << length;
    }
}

// The letters are checked while a text is decoded, a group at a time: a wrong character is found in any
// group, at any place in it.
TEST(Base64Test, AWrongCharacterAnywhereIsRefused) {
    const std::string good = ToBase64(NoiseOf(29)); // 40 letters, the last group with one '='
    ASSERT_EQ(good.size(), 40u);
    const std::size_t letters = good.size() - 1;
    for (const char wrong : {'*', '=', '-', '_', ' ', '\n', '\0', '\x80', '\xFF'}) {
        for (std::size_t at = 0; at < letters; ++at) {
            // A '=' in place of the last letter is padding, and the text valid: see below.
            if (wrong == '=' && at == letters - 1)
                continue;
            std::string text = good;
            text[at] = wrong;
            EXPECT_THROW(FromBase64(text), Base64FormatError) << int(wrong) << " at " << at;
        }
    }
    // That text is the first 28 bytes, the low bits of its last letter unused.
    EXPECT_EQ(FromBase64(good.substr(0, letters - 1) + "=="), NoiseOf(28));
}

// The base64 and openssl commands wrap their output in lines and end it with a line break; text kept in a
// file or setting often looks like that, and the decoder passes over space, tab, CR and LF anywhere.
TEST(Base64Test, TheWrappedOutputOfTheCommandLineToolsDecodes) {
    Engine::ScopedDataFolder folder;
    const auto dataFile = folder.Path() / "data.bin";
    const struct Tool {
        std::vector<std::string> argv;
        std::size_t lineLength;
    } tools[] = {{{"openssl", "base64", "-in", dataFile.string()}, 64}, {{"base64", dataFile.string()}, 76}};
    for (const std::size_t length : {1u, 47u, 48u, 49u, 200u}) {
        const std::vector<std::uint8_t> data = NoiseOf(length);
        WriteBytes(dataFile, Text(data));
        for (const auto& tool : tools) {
            const auto printed = TestSupport::RunProgram(tool.argv);
            ASSERT_EQ(printed.exitCode, 0) << tool.argv[0] << printed.err;
            ASSERT_EQ(printed.out.back(), '\n') << tool.argv[0];
            ASSERT_EQ(printed.out.find('\n') < printed.out.size() - 1,
                      4 * ((length + 2) / 3) > tool.lineLength)
                << tool.argv[0] << " wraps its lines";
            EXPECT_EQ(FromBase64(printed.out), data) << tool.argv[0] << " " << length;
        }
    }
    const std::string spaced[] = {"Zm9v YmFy", "Zm9v\tYmFy", " \r\nZm9vYmFy\r\n", "Zm9vYg = = ", "Z m 9 v"};
    const char* decoded[] = {"foobar", "foobar", "foobar", "foob", "foo"};
    for (std::size_t i = 0; i < std::size(spaced); ++i)
        EXPECT_EQ(FromBase64(spaced[i]), Bytes(decoded[i])) << spaced[i];
}

TEST(Base64Test, UnusedLowBitsOfTheLastLetterAreIgnored) {
    EXPECT_EQ(FromBase64("Zh=="), Bytes("f"));
    EXPECT_EQ(FromBase64("Zm9="), Bytes("fo"));
}

} // namespace
