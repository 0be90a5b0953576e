#include "game/utils/crypto/Digests.hpp"

#include "game/utils/text/TextEncoding.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>

using namespace Tessivar::Utils;

namespace {

TEST(Md5Test, TheTestSuiteOfRfc1321GivesItsDigestsAsLowerCaseHex) {
    const struct Case {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Md5(c.text), c.digest) << '"' << c.text << '"';
}

// MD5 hashes the text's bytes in the library's encoding, whether or not it takes them without a copy.
TEST(Md5Test, TheDigestIsOfTheTextsBytesInTheLibrarysEncoding) {
    const std::string texts[] = {
        std::string(1000, 'a'),
        "caf\xC3\xA9 " + std::string(64, 'b'),
        std::string(20, 'c') + "\xFF" + std::string(20, 'c'),
        "\xE2\x82",
    };
    for (const std::string& text : texts) {
        const std::vector<std::uint8_t> bytes = encoding().GetBytes(text);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        ASSERT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr), 1);
        EXPECT_EQ(Md5(text), ToLowerHex(std::span(digest, size))) << text;
    }
    if (encoding().IsUtf8()) {
        EXPECT_EQ(Md5("a\xFF"), Md5("a\xEF\xBF\xBD"));
    }
}

} // namespace
