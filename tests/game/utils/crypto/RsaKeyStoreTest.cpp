#include "game/utils/crypto/RsaKeyStore.hpp"

#include "CryptoTestSupport.hpp"
#include "tests/support/process/ProgramRun.hpp"
#include "engine/system/AtomicFile.hpp"
#include "engine/system/Folders.hpp"
#include "game/utils/crypto/Base64.hpp"
#include "game/utils/crypto/CryptoErrors.hpp"
#include "game/utils/crypto/Rsa.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <thread>

using namespace Tessivar::Utils;
using namespace Tessivar::CryptoTests;
using namespace TestSupport;
namespace fs = std::filesystem;

namespace {

fs::path KeyFolderIn(const Engine::ScopedDataFolder& folder) {
    return folder.Path() / "keys";
}

/// Every path under `root`, relative to it, sorted.
std::vector<std::string> TreeOf(const fs::path& root) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        paths.push_back(fs::relative(entry.path(), root).string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(RsaKeyStoreTest, KeyFileNamesAreTheSha256OfTheName) {
    // Stored pairs are found again by these names: changing the mapping would lose them.
    EXPECT_EQ(RsaKeyFileName(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855.pem");
    EXPECT_EQ(RsaKeyFileName("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad.pem");
}

TEST(RsaKeyStoreTest, TheFolderAndTheKeyFilesAreOwnerOnlyWhateverTheUmask) {
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(077), mode_t(0277)}) {
        Engine::ScopedDataFolder folder;
        {
            const ScopedUmask umask(mask);
            (void)Encrypt("value", "pair");
        }
        EXPECT_EQ(ModeOf(KeyFolderIn(folder)), 0700u) << std::oct << mask;
        EXPECT_EQ(EntriesOf(KeyFolderIn(folder)), std::vector<std::string>{RsaKeyFileName("pair")})
            << std::oct << mask;
        EXPECT_EQ(ModeOf(KeyFolderIn(folder) / RsaKeyFileName("pair")), 0600u) << std::oct << mask;
    }
}

TEST(RsaKeyStoreTest, ANameNeverBecomesAPath) {
    Engine::ScopedDataFolder folder;
    const std::string names[] = {"",
                                 "../outside",
                                 "/etc/passwd",
                                 "a/b",
                                 "..",
                                 ".",
                                 "\xE5\x90\x8D",
                                 std::string(300, 'n'),
                                 std::string("nul\0byte", 8),
                                 "NUL"};
    std::vector<std::string> ciphers;
    for (const auto& name : names)
        ciphers.push_back(Encrypt("for " + std::to_string(ciphers.size()), name));

    std::vector<std::string> expected{"keys"};
    const std::regex digestName("[0-9a-f]{64}\\.pem");
    for (const auto& name : names) {
        EXPECT_TRUE(std::regex_match(RsaKeyFileName(name), digestName)) << RsaKeyFileName(name);
        expected.push_back((fs::path("keys") / RsaKeyFileName(name)).string());
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TreeOf(folder.Path()), expected);
    EXPECT_FALSE(fs::exists(folder.Path().parent_path() / "outside"));

    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(Decrypt(ciphers[i], names[i], "default"), "for " + std::to_string(i)) << i;
        // Each name has a pair of its own.
        Engine::CaptureLog quiet;
        EXPECT_EQ(Decrypt(ciphers[i], names[(i + 1) % std::size(names)], "default"), "default") << i;
    }
}

TEST(RsaKeyStoreTest, APairOutlivesItsProcessAndItsFileIsNotRewritten) {
    Engine::ScopedDataFolder folder;
    const std::string first = Encrypt("made first", "pair");
    const auto path = KeyFolderIn(folder) / RsaKeyFileName("pair");
    const auto stored = Engine::ReadFileBytes(path);
    EXPECT_EQ(Decrypt(first, "pair", "default"), "made first");
    (void)Encrypt("again", "pair");
    EXPECT_EQ(Engine::ReadFileBytes(path), stored);
}

TEST(RsaKeyStoreTest, AWiderFolderAndKeyFileAreNarrowedAndKept) {
    Engine::ScopedDataFolder folder;
    const std::string str = Encrypt("kept", "pair");
    const auto path = KeyFolderIn(folder) / RsaKeyFileName("pair");
    fs::permissions(KeyFolderIn(folder), fs::perms(0755));
    fs::permissions(path, fs::perms(0644));
    EXPECT_EQ(Decrypt(str, "pair", "default"), "kept");
    EXPECT_EQ(ModeOf(KeyFolderIn(folder)), 0700u);
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(RsaKeyStoreTest, AnEmptyLeftoverOfAnInterruptedStoreIsReplaced) {
    Engine::ScopedDataFolder folder;
    (void)RsaKeyFolder();
    const auto path = KeyFolderIn(folder) / RsaKeyFileName("pair");
    WriteBytes(path, "");
    EXPECT_EQ(Decrypt(Encrypt("fresh", "pair"), "pair", "default"), "fresh");
    EXPECT_GT(fs::file_size(path), 0u);
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(RsaKeyStoreTest, AStoredFileThatIsNoPairOfThisStoreFailsAndIsLeftAlone) {
    const std::string otherBits = [] {
        Engine::ScopedDataFolder scratch;
        const auto file = scratch.Path() / "other.pem";
        const auto run = RunProgram({"openssl", "genpkey", "-algorithm", "RSA", "-pkeyopt",
                                     "rsa_keygen_bits:2048", "-out", file.string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Engine::ReadFileText(file);
    }();
    const struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"not a key", "not a key at all"},
        {"a cut key",
         "-----BEGIN PRIVATE KEY-----\nMIICdgIBADANBgkqhkiG9w0BAQEFAASC\n-----END PRIVATE KEY-----\n"},
        {"a 2048-bit pair", otherBits},
    };
    for (const auto& c : cases) {
        Engine::ScopedDataFolder folder;
        (void)RsaKeyFolder();
        const auto path = KeyFolderIn(folder) / RsaKeyFileName("pair");
        WriteBytes(path, c.content);
        EXPECT_THROW((void)Encrypt("value", "pair"), KeyStoreError) << c.what;
        EXPECT_THROW((void)Decrypt("AAAA", "pair", "default"), KeyStoreError) << c.what;
        EXPECT_EQ(Engine::ReadFileText(path), c.content) << c.what;
    }
}

TEST(RsaKeyStoreTest, LinksInPlaceOfTheFolderOrAKeyFileAreRefused) {
    {
        Engine::ScopedDataFolder folder;
        fs::create_directory(folder.Path() / "elsewhere");
        fs::create_directory_symlink(folder.Path() / "elsewhere", KeyFolderIn(folder));
        EXPECT_THROW((void)Encrypt("value", "pair"), KeyStoreError);
        EXPECT_TRUE(fs::is_empty(folder.Path() / "elsewhere"));
    }
    {
        Engine::ScopedDataFolder folder;
        (void)RsaKeyFolder();
        const auto target = folder.Path() / "target.txt";
        WriteBytes(target, "untouched");
        fs::create_symlink(target, KeyFolderIn(folder) / RsaKeyFileName("pair"));
        EXPECT_THROW((void)Encrypt("value", "pair"), KeyStoreError);
        EXPECT_EQ(Engine::ReadFileText(target), "untouched");
    }
}

// An opened pair stays in memory while its file stays the same; a file put in its place or taken away is
// noticed at the next use.
TEST(RsaKeyStoreTest, AKeyFileReplacedOrRemovedAfterUseIsOpenedAnew) {
    const struct Case {
        const char* what;
        void (*change)(const fs::path& file);
    } cases[] = {
        {"replaced by another pair",
         [](const fs::path& file) {
             Engine::ReplaceFileAtomically(file, RsaKeyPair::Generate(RsaKeyBits).ToPem().View());
         }},
        {"removed",
         [](const fs::path& file) {
             fs::remove(file);
         }},
    };
    for (const auto& c : cases) {
        Engine::ScopedDataFolder folder;
        const auto path = KeyFolderIn(folder) / RsaKeyFileName("pair");
        const std::string before = Encrypt("before", "pair");
        ASSERT_EQ(Decrypt(before, "pair", "default"), "before") << c.what;
        c.change(path);
        const std::string after = Encrypt("after", "pair");
        const SecretBytes stored(Engine::ReadFileBytes(path));
        EXPECT_EQ(Text(RsaKeyPair::FromPem(stored.View()).Decrypt(FromBase64(after))), "after") << c.what;
        EXPECT_EQ(Decrypt(after, "pair", "default"), "after") << c.what;
        Engine::CaptureLog quiet;
        EXPECT_EQ(Decrypt(before, "pair", "default"), "default") << c.what;
    }
}

TEST(RsaKeyStoreTest, AKeyFileDamagedAfterUseFailsAtTheNextUse) {
    Engine::ScopedDataFolder folder;
    const std::string str = Encrypt("kept", "pair");
    const auto path = KeyFolderIn(folder) / RsaKeyFileName("pair");
    Engine::ReplaceFileAtomically(path, std::string_view("not a key at all"));
    EXPECT_THROW((void)Encrypt("value", "pair"), KeyStoreError);
    EXPECT_THROW((void)Decrypt(str, "pair", "default"), KeyStoreError);
    EXPECT_EQ(Engine::ReadFileText(path), "not a key at all");
}

TEST(RsaKeyStoreTest, OpenedPairsAreKeptApartByDataFolderAndName) {
    Engine::ScopedDataFolder outer;
    const std::string a = Encrypt("a", "a");
    const std::string b = Encrypt("b", "b");
    Engine::CaptureLog quiet;
    std::string nested;
    {
        Engine::ScopedDataFolder inner;
        // The names are new in this folder: fresh pairs, which the outer folder's texts do not fit.
        EXPECT_EQ(Decrypt(a, "a", "default"), "default");
        EXPECT_EQ(Decrypt(b, "b", "default"), "default");
        nested = Encrypt("nested", "a");
        EXPECT_EQ(Decrypt(nested, "a", "default"), "nested");
        EXPECT_NE(Engine::ReadFileBytes(KeyFolderIn(inner) / RsaKeyFileName("a")),
                  Engine::ReadFileBytes(KeyFolderIn(outer) / RsaKeyFileName("a")));
    }
    EXPECT_EQ(Decrypt(a, "a", "default"), "a");
    EXPECT_EQ(Decrypt(b, "b", "default"), "b");
    EXPECT_EQ(Decrypt(a, "b", "default"), "default");
    EXPECT_EQ(Decrypt(b, "a", "default"), "default");
    EXPECT_EQ(Decrypt(nested, "a", "default"), "default");
}

TEST(RsaKeyStoreTest, ThreadsOpeningPairsAtOnceEachGetTheirNamesPair) {
    Engine::ScopedDataFolder folder;
    const std::string names[] = {"one", "two", "three"};
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                const std::string& name = names[static_cast<std::size_t>(t + i) % std::size(names)];
                const std::string text = name + " from " + std::to_string(t) + "/" + std::to_string(i);
                try {
                    wrong += Decrypt(Encrypt(text, name), name, std::string()) == text ? 0 : 1;
                } catch (const std::exception&) {
                    ++wrong;
                }
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(EntriesOf(KeyFolderIn(folder)).size(), std::size(names));
}

/// The key store's child process, run on the data folder of the test.
ProgramOutput RunChild(const Engine::ScopedDataFolder& folder, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{CRYPTO_KEY_CHILD};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProgram(argv, {{"ELEMENTS_DATA_DIR", folder.Path().string()}});
}

TEST(RsaKeyStoreTest, APairMadeInOneProcessDecryptsInAnother) {
    Engine::ScopedDataFolder folder;
    const auto made = RunChild(folder, {"encrypt", "pair", "from the child"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const auto stored = Engine::ReadFileBytes(KeyFolderIn(folder) / RsaKeyFileName("pair"));
    EXPECT_EQ(Decrypt(made.out, "pair", "default"), "from the child");

    const auto back = RunChild(folder, {"decrypt", "pair", Encrypt("from the parent", "pair"), "default"});
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(back.out, "from the parent");
    const auto other = RunChild(folder, {"decrypt", "other", made.out, "default"});
    EXPECT_EQ(other.out, "default");
    EXPECT_EQ(Engine::ReadFileBytes(KeyFolderIn(folder) / RsaKeyFileName("pair")), stored);
}

TEST(RsaKeyStoreTest, ProcessesMakingTheSameNewPairAtOnceAgreeOnOne) {
    Engine::ScopedDataFolder folder;
    (void)RsaKeyFolder();
    constexpr int count = 8;
    std::vector<std::unique_ptr<RunningProgram>> children;
    for (int i = 0; i < count; ++i)
        children.push_back(std::make_unique<RunningProgram>(
            std::vector<std::string>{CRYPTO_KEY_CHILD, "encrypt", "shared", "child " + std::to_string(i)},
            Environment{{"ELEMENTS_DATA_DIR", folder.Path().string()}}));
    for (int i = 0; i < count; ++i) {
        const auto done = children[static_cast<std::size_t>(i)]->Finish();
        ASSERT_EQ(done.exitCode, 0) << done.err;
        EXPECT_EQ(Decrypt(done.out, "shared", "default"), "child " + std::to_string(i));
    }
    EXPECT_EQ(EntriesOf(KeyFolderIn(folder)), std::vector<std::string>{RsaKeyFileName("shared")});
}

} // namespace
