#include "game/utils/crypto/Aes.hpp"

#include "CryptoTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/system/Folders.hpp"
#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/crypto/Base64.hpp"
#include "game/utils/crypto/Digests.hpp"
#include "tests/support/process/ProgramRun.hpp"

#include <gtest/gtest.h>
#include <type_traits>

using namespace Tessivar::Utils;
using namespace Tessivar::CryptoTests;
using namespace TestSupport;

namespace {

const std::string Key16 = "0123456789abcdef";
const std::string Key24 = "0123456789abcdefGHIJKLMN";
const std::string Key32 = "0123456789abcdefGHIJKLMNopqrstuv";

std::string Hex(std::string_view bytes) {
    return ToLowerHex(Bytes(bytes));
}

/// A key text, the bytes AES gets from it and the `openssl enc` cipher those select.
struct KeyCase {
    const char* what;
    std::string key;
    std::string keyBytes;
    const char* cipher;
};

const KeyCase KeyCases[] = {
    {"AES-128", Key16, Key16, "-aes-128-cbc"},
    {"AES-192", Key24, Key24, "-aes-192-cbc"},
    {"AES-256", Key32, Key32, "-aes-256-cbc"},
    {"a 40-character key keeps its first 32", Key32 + "WXYZ0123", Key32, "-aes-256-cbc"},
    {"eight Cyrillic letters are 16 bytes of UTF-8",
     "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",
     "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", "-aes-128-cbc"},
    {"the cut at 32 bytes may split a character", std::string(31, 'k') + "\xC3\xA9",
     std::string(31, 'k') + "\xC3", "-aes-256-cbc"},
};

const std::string Texts[] = {"hello", "", "sixteen bytes!!!",
                             "Gr\xC3\xBC\xC3\x9F"
                             "e, \xE4\xB8\x96\xE7\x95\x8C",
                             std::string(100, 'x')};

TEST(AesTest, TheOpensslCommandDecryptsWithTheKeyAndTheLeadingInitialisationVector) {
    Engine::ScopedDataFolder folder;
    const auto cipherFile = folder.Path() / "cipher.bin";
    for (const auto& k : KeyCases) {
        for (const auto& text : Texts) {
            const std::vector<std::uint8_t> data = FromBase64(EncryptAes(text, k.key));
            ASSERT_EQ(data.size(), AesBlockSize + (text.size() / 16 + 1) * 16) << k.what;
            const std::string iv = Text({data.begin(), data.begin() + 16});
            WriteBytes(cipherFile, Text({data.begin() + 16, data.end()}));
            const auto run = RunProgram({"openssl", "enc", "-d", k.cipher, "-K", Hex(k.keyBytes), "-iv",
                                         Hex(iv), "-in", cipherFile.string()});
            EXPECT_EQ(run.exitCode, 0) << k.what << ": " << run.err;
            EXPECT_EQ(run.out, text) << k.what;
        }
    }
}

TEST(AesTest, CipherTextsOfTheOpensslCommandDecrypt) {
    Engine::ScopedDataFolder folder;
    const auto plainFile = folder.Path() / "plain.txt";
    const auto sealedFile = folder.Path() / "sealed.bin";
    const std::string iv("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xAA\xBB\xCC\xDD\xEE\xFF", 16);
    for (const auto& k : KeyCases) {
        for (const auto& text : Texts) {
            WriteBytes(plainFile, text);
            const auto run = RunProgram({"openssl", "enc", "-e", k.cipher, "-K", Hex(k.keyBytes), "-iv",
                                         Hex(iv), "-in", plainFile.string()});
            ASSERT_EQ(run.exitCode, 0) << k.what << ": " << run.err;
            EXPECT_EQ(DecryptAes(ToBase64(Bytes(iv + run.out)), k.key, "default"), text) << k.what;
            // The same as the openssl command prints Base64: lines of 64 letters and a final line break.
            WriteBytes(sealedFile, iv + run.out);
            const auto wrapped = RunProgram({"openssl", "base64", "-in", sealedFile.string()});
            ASSERT_EQ(wrapped.exitCode, 0) << wrapped.err;
            EXPECT_EQ(DecryptAes(wrapped.out, k.key, "default"), text) << k.what << " from " << wrapped.out;
        }
    }
}

// The initialisation vector, the cipher text and its padding share one buffer: every length around a block
// and long texts must come back whole, with one padding block at most.
TEST(AesTest, TextsOfEveryLengthAroundABlockAndLongOnesComeBack) {
    for (const std::size_t length :
         {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 1023u, 1024u, 65535u, 65536u, 65537u}) {
        std::string text(length, ' ');
        for (std::size_t i = 0; i < length; ++i)
            text[i] = static_cast<char>('a' + i % 26);
        if (length >= 2)
            text.replace(length - 2, 2, "\xC3\xA9");
        for (const std::string& key : {Key16, Key32}) {
            const std::string str = EncryptAes(text, key);
            EXPECT_EQ(FromBase64(str).size(), AesBlockSize + (length / 16 + 1) * 16) << length;
            EXPECT_EQ(DecryptAes(str, key, std::string("default")), text) << length;
        }
    }
}

TEST(AesTest, EveryEncryptionHasAFreshInitialisationVector) {
    const std::string first = EncryptAes("same value", Key16);
    const std::string second = EncryptAes("same value", Key16);
    EXPECT_NE(FromBase64(first), FromBase64(second));
    const auto firstIv = FromBase64(first);
    const auto secondIv = FromBase64(second);
    EXPECT_FALSE(std::equal(firstIv.begin(), firstIv.begin() + 16, secondIv.begin()));
    EXPECT_EQ(DecryptAes(first, Key16, "default"), "same value");
    EXPECT_EQ(DecryptAes(second, Key16, "default"), "same value");
}

TEST(AesTest, KeysOtherThan16Or24Or32BytesAfterTheCutAreRefused) {
    for (std::size_t length : {0u, 1u, 15u, 17u, 20u, 23u, 25u, 31u}) {
        const std::string key(length, 'k');
        try {
            (void)EncryptAes("value", key);
            ADD_FAILURE() << length << " bytes were taken";
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), "key") << length;
        }
    }
    for (std::size_t length : {16u, 24u, 32u, 33u, 40u, 100u}) {
        const std::string key(length, 'k');
        EXPECT_EQ(DecryptAes(EncryptAes("value", key), key, "default"), "value") << length;
    }
}

TEST(AesTest, ValuesTravelAsTheirTextAndComeBackAsTheDefaultsType) {
    EXPECT_EQ(DecryptAes(EncryptAes(42, Key16), Key16, 0), 42);
    EXPECT_EQ(DecryptAes(EncryptAes(-7LL, Key16), Key16, 0LL), -7LL);
    EXPECT_EQ(DecryptAes(EncryptAes(true, Key16), Key16, false), true);
    EXPECT_EQ(DecryptAes(EncryptAes(42, Key16), Key16, std::string()), "42");
    EXPECT_EQ(DecryptAes(EncryptAes(std::string("17"), Key16), Key16, 0u), 17u);
    static_assert(std::is_same_v<decltype(DecryptAes("", "", "default")), std::string>);
    static_assert(std::is_same_v<decltype(DecryptAes("", "", std::string_view())), std::string>);
}

TEST(AesTest, ANullTextIsAMissingValue) {
    const char* missing = nullptr;
    try {
        (void)EncryptAes(missing, Key16);
        ADD_FAILURE() << "a null text was encrypted";
    } catch (const ArgumentMissingError& error) {
        EXPECT_EQ(error.ParamName(), "value");
    }
}

TEST(AesTest, BadCipherTextsGiveTheDefaultWithOneWarning) {
    const std::vector<std::uint8_t> good =
        FromBase64(EncryptAes("hello", Key16)); // one block, 11 bytes of padding
    const auto bytes = [&](std::size_t count) {
        return ToBase64(std::vector<std::uint8_t>(count, 0x5A));
    };
    const auto withIvByte = [&](std::uint8_t mask) {
        auto damaged = good;
        damaged[15] ^= mask; // the last plain byte, the padding length, changes with it
        return ToBase64(damaged);
    };
    // 28 bytes leave 4 bytes of padding in the second block, whose plain bytes the first block masks.
    auto twoBlocks = FromBase64(EncryptAes("a text longer than one block", Key16));
    twoBlocks[16 + 15] ^= 0x04 ^ 0x05;
    const char* wrongData = "Wrong decrypt data";
    const struct Case {
        const char* what;
        std::string str;
        std::string key;
        bool wrongDataWarning;
    } cases[] = {
        {"not Base64", "not*base64", Key16, false},
        {"not Base64, with a key of invalid length", "not*base64", std::string(20, 'k'), false},
        {"no bytes", "", Key16, true},
        {"15 bytes", bytes(15), Key16, true},
        {"15 bytes, with a key of invalid length", bytes(15), std::string(5, 'k'), true},
        {"an initialisation vector only", bytes(16), Key16, false},
        {"a cipher text of 15 bytes", bytes(31), Key16, false},
        {"a cipher text of 17 bytes", bytes(33), Key16, false},
        {"a padding length of 10 in 11 bytes of 11", withIvByte(0x01), Key16, false},
        {"a padding length of 17", withIvByte(0x0B ^ 0x11), Key16, false},
        {"a padding length of 0", withIvByte(0x0B), Key16, false},
        {"a damaged first block of two", ToBase64(twoBlocks), Key16, false},
    };
    for (const auto& c : cases) {
        Engine::CaptureLog log;
        EXPECT_EQ(DecryptAes(c.str, c.key, "default"), "default") << c.what;
        const auto warnings = log.Messages(Engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        if (c.wrongDataWarning)
            EXPECT_EQ(warnings[0], wrongData) << c.what;
        else
            EXPECT_NE(warnings[0].find("DecryptAes failed: "), std::string::npos)
                << c.what << ": " << warnings[0];
        EXPECT_FALSE(LogMentions(log, c.key)) << c.what;
    }
}

TEST(AesTest, AnotherKeyOfValidLengthGivesTheDefault) {
    Engine::ScopedDataFolder folder;
    const auto plainFile = folder.Path() / "plain.txt";
    WriteBytes(plainFile, "a secret message");
    const std::string iv(16, '\x42');
    const auto run = RunProgram({"openssl", "enc", "-e", "-aes-128-cbc", "-K", Hex(Key16), "-iv", Hex(iv),
                                 "-in", plainFile.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string str = ToBase64(Bytes(iv + run.out));
    for (const std::string& other : {std::string("fedcba9876543210"), Key24, Key32}) {
        Engine::CaptureLog log;
        EXPECT_EQ(DecryptAes(str, other, "default"), "default") << other;
        EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u) << other;
        EXPECT_FALSE(LogMentions(log, other));
        EXPECT_FALSE(LogMentions(log, "a secret message"));
    }
}

TEST(AesTest, AKeyOfInvalidLengthFailsOnceTheDataPassesItsChecks) {
    const std::string str = EncryptAes("hello", Key16);
    for (const std::string& key : {std::string(), std::string(20, 'k'), std::string(31, 'k')}) {
        try {
            (void)DecryptAes(str, key, "default");
            ADD_FAILURE() << key.size() << " bytes were taken";
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), "key");
        }
    }
}

TEST(AesTest, TextsThatDoNotConvertGiveTheDefaultWithoutQuotingThem) {
    const struct Case {
        const char* what;
        std::string plain;
    } cases[] = {{"not a number", "12x-secret"}, {"too large for int", "99999999999"}};
    for (const auto& c : cases) {
        Engine::CaptureLog log;
        EXPECT_EQ(DecryptAes(EncryptAes(c.plain, Key16), Key16, 7), 7) << c.what;
        EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u) << c.what;
        EXPECT_FALSE(LogMentions(log, c.plain)) << c.what;
    }
}

TEST(AesTest, DecryptedBytesThatAreNoUtf8BecomeReplacementCharacters) {
    Engine::ScopedDataFolder folder;
    const auto plainFile = folder.Path() / "plain.bin";
    WriteBytes(plainFile, "a\xFF"
                          "b");
    const std::string iv(16, '\x07');
    const auto run = RunProgram({"openssl", "enc", "-e", "-aes-128-cbc", "-K", Hex(Key16), "-iv", Hex(iv),
                                 "-in", plainFile.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(DecryptAes(ToBase64(Bytes(iv + run.out)), Key16, "default"), "a\xEF\xBF\xBD"
                                                                           "b");
}

} // namespace
