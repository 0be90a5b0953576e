#include "game/utils/crypto/Rsa.hpp"

#include "CryptoTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/system/Folders.hpp"
#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/crypto/Base64.hpp"
#include "game/utils/crypto/RsaKeyStore.hpp"
#include "game/utils/text/TextEncoding.hpp"
#include "tests/support/process/ProgramRun.hpp"

#include <gtest/gtest.h>

using namespace Tessivar::Utils;
using namespace Tessivar::CryptoTests;
using namespace TestSupport;

namespace {

std::filesystem::path KeyFileOf(const std::string& name) {
    return RsaKeyFolder() / RsaKeyFileName(name);
}

TEST(RsaTest, ValuesComeBackFrom172CharactersOfBase64) {
    Engine::ScopedDataFolder folder;
    const std::string texts[] = {"", "hello", std::string(86, 'x'),
                                 "Gr\xC3\xBC\xC3\x9F"
                                 "e"};
    for (const auto& text : texts) {
        const std::string str = Encrypt(text, "pair");
        EXPECT_EQ(str.size(), 172u) << text;
        EXPECT_EQ(FromBase64(str).size(), 128u) << text;
        EXPECT_EQ(Decrypt(str, "pair", "default"), text);
    }
    EXPECT_EQ(Decrypt(Encrypt(42, "pair"), "pair", 0), 42);
    EXPECT_EQ(Decrypt(Encrypt(false, "pair"), "pair", true), false);
    EXPECT_EQ(Decrypt(Encrypt(-3, "pair"), "pair", std::string()), "-3");
}

TEST(RsaTest, OneBlockHoldsAtMost86EncodedBytes) {
    Engine::ScopedDataFolder folder;
    // 'é' takes two bytes in UTF-8 and one in the Latin encodings: what counts is the encoded length.
    const std::string texts[] = {std::string(85, 'a'), std::string(86, 'a'), std::string(87, 'a'),
                                 std::string(200, 'a'), [] {
                                     std::string text;
                                     for (int i = 0; i < 44; ++i)
                                         text += "\xC3\xA9";
                                     return text;
                                 }()};
    for (const auto& text : texts) {
        const std::size_t encoded = encoding().GetBytes(text).size();
        if (encoded <= 86) {
            EXPECT_EQ(Decrypt(Encrypt(text, "pair"), "pair", "default"), text) << encoded;
        } else {
            try {
                (void)Encrypt(text, "pair");
                ADD_FAILURE() << encoded << " bytes were encrypted";
            } catch (const ArgumentOutOfRangeError& error) {
                EXPECT_EQ(error.ParamName(), "value") << encoded;
            }
        }
    }
}

TEST(RsaTest, EncryptingTheSameValueTwiceGivesTwoTexts) {
    Engine::ScopedDataFolder folder;
    const std::string first = Encrypt("same", "pair");
    const std::string second = Encrypt("same", "pair");
    EXPECT_NE(first, second);
    EXPECT_EQ(Decrypt(first, "pair", "default"), "same");
    EXPECT_EQ(Decrypt(second, "pair", "default"), "same");
}

TEST(RsaTest, ANullTextIsAMissingValue) {
    Engine::ScopedDataFolder folder;
    const char* missing = nullptr;
    try {
        (void)Encrypt(missing, "pair");
        ADD_FAILURE() << "a null text was encrypted";
    } catch (const ArgumentMissingError& error) {
        EXPECT_EQ(error.ParamName(), "value");
    }
}

TEST(RsaTest, BadCipherTextsGiveTheDefaultWithOneWarning) {
    Engine::ScopedDataFolder folder;
    const std::string plain = "the protected value";
    const std::string good = Encrypt(plain, "pair");
    auto damaged = FromBase64(good);
    damaged[64] ^= 0x20;
    auto shortened = FromBase64(good);
    shortened.pop_back();
    const struct Case {
        const char* what;
        std::string str;
    } cases[] = {
        {"not Base64", "not*base64"},
        {"Base64 with a form feed", good.substr(0, 64) + "\f" + good.substr(64)},
        {"no bytes", ""},
        {"one byte short", ToBase64(shortened)},
        {"a damaged byte", ToBase64(damaged)},
        {"made under another name", Encrypt(plain, "other pair")},
        {"a block of zeros", ToBase64(std::vector<std::uint8_t>(128, 0))},
    };
    // Lines as the base64 command wraps them are no damage.
    EXPECT_EQ(Decrypt(good.substr(0, 76) + "\n" + good.substr(76) + "\n", "pair", "default"), plain);
    for (const auto& c : cases) {
        Engine::CaptureLog log;
        EXPECT_EQ(Decrypt(c.str, "pair", "default"), "default") << c.what;
        const auto warnings = log.Messages(Engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        EXPECT_EQ(warnings[0].rfind("Decrypt failed: ", 0), 0u) << c.what << ": " << warnings[0];
        EXPECT_FALSE(LogMentions(log, plain)) << c.what;
    }
}

TEST(RsaTest, TextsThatDoNotConvertGiveTheDefaultWithoutQuotingThem) {
    Engine::ScopedDataFolder folder;
    for (const std::string plain : {"12x-secret", "99999999999"}) {
        Engine::CaptureLog log;
        EXPECT_EQ(Decrypt(Encrypt(plain, "pair"), "pair", 7), 7) << plain;
        EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u) << plain;
        EXPECT_FALSE(LogMentions(log, plain)) << plain;
    }
}

TEST(RsaTest, TheOpensslCommandDecryptsWithOaepAndSha1UnderTheStoredKey) {
    Engine::ScopedDataFolder folder;
    const auto cipherFile = folder.Path() / "cipher.bin";
    WriteBytes(cipherFile, Text(FromBase64(Encrypt("for the command line", "pair"))));
    const auto decrypt = [&](const char* digest) {
        return RunProgram({"openssl", "pkeyutl", "-decrypt", "-inkey", KeyFileOf("pair").string(), "-in",
                           cipherFile.string(), "-pkeyopt", "rsa_padding_mode:oaep", "-pkeyopt",
                           std::string("rsa_oaep_md:") + digest, "-pkeyopt",
                           std::string("rsa_mgf1_md:") + digest});
    };
    const auto sha1 = decrypt("sha1");
    EXPECT_EQ(sha1.exitCode, 0) << sha1.err;
    EXPECT_EQ(sha1.out, "for the command line");
    EXPECT_NE(decrypt("sha256").exitCode, 0);
}

TEST(RsaTest, CipherTextsOfTheOpensslCommandDecrypt) {
    Engine::ScopedDataFolder folder;
    (void)Encrypt("", "pair"); // makes the pair
    const auto plainFile = folder.Path() / "plain.txt";
    WriteBytes(plainFile, "from the command line");
    const auto run = RunProgram({"openssl", "pkeyutl", "-encrypt", "-inkey", KeyFileOf("pair").string(),
                                 "-in", plainFile.string(), "-pkeyopt", "rsa_padding_mode:oaep", "-pkeyopt",
                                 "rsa_oaep_md:sha1", "-pkeyopt", "rsa_mgf1_md:sha1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Decrypt(ToBase64(Bytes(run.out)), "pair", "default"), "from the command line");
}

} // namespace
