#include "TestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/system/AtomicFile.hpp"
#include "engine/system/FileError.hpp"
#include "engine/system/Folders.hpp"
#include "engine/system/PreferencesStore.hpp"

#include <bit>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

class PreferencesStoreTest : public testing::Test {
protected:
    ScopedDataFolder data;
    CaptureLog log;
};

TEST_F(PreferencesStoreTest, LivesInThePersistentDataFolder) {
    PreferencesStore store;
    EXPECT_EQ(store.FilePath(), data.Path() / PreferencesStore::FileName);
    store.SetInt("level", 3);
    store.Save();
    EXPECT_TRUE(fs::is_regular_file(data.Path() / PreferencesStore::FileName));
    EXPECT_EQ(PreferencesStore().GetInt("level"), 3);
}

TEST_F(PreferencesStoreTest, ANewStoreReadsBackExactlyWhatWasSaved) {
    const std::int32_t ints[] = {0, 1, -1, std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min()};
    const float floats[] = {0.75f,
                            -0.0f,
                            0.1f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(std::uint32_t{0x7fc01234}), // a NaN with a payload
                            std::bit_cast<float>(std::uint32_t{0xff800001})};
    const std::string strings[] = {"",
                                   "plain",
                                   "two words",
                                   "quote \" and percent %41",
                                   "line\nbreak\r\ttab",
                                   "\xc3\xa9l\xc3\xa9ment \xe2\x9c\x93",
                                   AllBytes(),
                                   std::string("nul\0inside", 10)};
    const std::string keys[] = {"", " ", "\"", "%", "key with spaces", "k\ney", AllBytes(), "\xff"};

    {
        PreferencesStore store;
        for (std::size_t i = 0; i < std::size(ints); ++i)
            store.SetInt("int" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store.SetFloat("float" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i)
            store.SetString("string" + std::to_string(i), strings[i]);
        for (std::size_t i = 0; i < std::size(keys); ++i)
            store.SetInt(keys[i], static_cast<std::int32_t>(i) + 100);
        store.Save();
    }

    const PreferencesStore reopened;
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(reopened.GetInt("int" + std::to_string(i), 12345), ints[i]) << i;
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened.GetFloat("float" + std::to_string(i), 9.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << i;
    for (std::size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(reopened.GetString("string" + std::to_string(i), "default"), strings[i]) << i;
    for (std::size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(reopened.GetInt(keys[i], -1), static_cast<std::int32_t>(i) + 100) << i;
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesStoreTest, GivesTheCallersDefaultForAbsentKeysAndKeysOfAnotherType) {
    PreferencesStore store;
    store.SetInt("count", 7);
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "Ada");

    EXPECT_EQ(store.GetInt("missing", 42), 42);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");

    EXPECT_EQ(store.GetInt("volume", -1), -1);
    EXPECT_EQ(store.GetInt("name", -1), -1);
    EXPECT_EQ(store.GetFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(store.GetFloat("name", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("count", "x"), "x");
    EXPECT_EQ(store.GetString("volume", "x"), "x");

    EXPECT_EQ(store.GetInt("count", -1), 7);
    EXPECT_EQ(store.GetFloat("volume", -1.0f), 0.5f);
    EXPECT_EQ(store.GetString("name", "x"), "Ada");
}

TEST_F(PreferencesStoreTest, SettingAKeyReplacesAValueOfAnyType) {
    PreferencesStore store;
    store.SetInt("key", 1);
    store.SetString("key", "now text");
    EXPECT_EQ(store.GetInt("key", -1), -1);
    EXPECT_EQ(store.GetString("key"), "now text");
    store.SetFloat("key", 1.5f);
    EXPECT_EQ(store.GetString("key", "gone"), "gone");
    EXPECT_EQ(store.GetFloat("key"), 1.5f);
    store.Save();
    EXPECT_EQ(PreferencesStore().GetFloat("key"), 1.5f);
    EXPECT_FALSE(PreferencesStore().HasKey("other"));
}

TEST_F(PreferencesStoreTest, DeletesKeysOneByOneOrAllAndSavesTheDeletion) {
    PreferencesStore store;
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "3");
    store.Save();

    store.DeleteKey("a");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_TRUE(PreferencesStore().HasKey("a")) << "nothing reaches the file before Save";
    store.Save();
    EXPECT_FALSE(PreferencesStore().HasKey("a"));
    EXPECT_TRUE(PreferencesStore().HasKey("c"));

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    store.Save();
    const PreferencesStore reopened;
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_FALSE(reopened.HasKey("c"));
}

TEST_F(PreferencesStoreTest, StartsEmptyAndSilentWithoutAFile) {
    const PreferencesStore store;
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesStoreTest, WritesTheDocumentedTextForm) {
    PreferencesStore store;
    store.SetString("name", "Ada \"L\" 100%\n");
    store.SetFloat("volume", 0.75f);
    store.SetInt("level", -3);
    store.Save();
    EXPECT_EQ(ReadFileText(store.FilePath()), "ElementsPreferences 1\n"
                                              "int \"level\" -3\n"
                                              "string \"name\" \"Ada %22L%22 100%25%0A\"\n"
                                              "float \"volume\" 0x3f400000\n"
                                              "end\n");
}

TEST_F(PreferencesStoreTest, ADamagedFileGivesAWarningAndAnEmptyStore) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"garbage", "\x01\x02\x03 not preferences at all"},
        {"json", "{\"level\": 3}\n"},
        {"other version", "ElementsPreferences 2\nend\n"},
        {"header only", "ElementsPreferences 1\n"},
        {"cut inside a line", "ElementsPreferences 1\nint \"level\" 3\nint \"le"},
        {"no final newline", "ElementsPreferences 1\nint \"level\" 3\nend"},
        {"text after end", "ElementsPreferences 1\nend\nint \"level\" 3\n"},
        {"int too large", "ElementsPreferences 1\nint \"level\" 2147483648\nend\n"},
        {"int with fraction", "ElementsPreferences 1\nint \"level\" 3.5\nend\n"},
        {"int missing", "ElementsPreferences 1\nint \"level\" \nend\n"},
        {"float short", "ElementsPreferences 1\nfloat \"volume\" 0x3f40000\nend\n"},
        {"float decimal", "ElementsPreferences 1\nfloat \"volume\" 0.75\nend\n"},
        {"float bad digit", "ElementsPreferences 1\nfloat \"volume\" 0x3f40000g\nend\n"},
        {"bad escape", "ElementsPreferences 1\nstring \"name\" \"A%4\"\nend\n"},
        {"escape at end", "ElementsPreferences 1\nstring \"name\" \"A%\nend\n"},
        {"unclosed quote", "ElementsPreferences 1\nstring \"name\" \"Ada\nend\n"},
        {"raw control byte", "ElementsPreferences 1\nstring \"name\" \"A\tda\"\nend\n"},
        {"raw high byte", "ElementsPreferences 1\nstring \"n\xc3\xa9\" \"Ada\"\nend\n"},
        {"unquoted key", "ElementsPreferences 1\nint level 3\nend\n"},
        {"unknown type", "ElementsPreferences 1\ndouble \"level\" 3\nend\n"},
        {"trailing space", "ElementsPreferences 1\nint \"level\" 3 \nend\n"},
        {"extra value", "ElementsPreferences 1\nstring \"a\" \"b\" \"c\"\nend\n"},
        {"key twice", "ElementsPreferences 1\nint \"level\" 3\nstring \"level\" \"x\"\nend\n"},
        {"carriage returns", "ElementsPreferences 1\r\nint \"level\" 3\r\nend\r\n"},
    };
    const fs::path file = data.Path() / PreferencesStore::FileName;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        const PreferencesStore store;
        EXPECT_FALSE(store.HasKey("level"));
        EXPECT_FALSE(store.HasKey("volume"));
        EXPECT_FALSE(store.HasKey("name"));
        const auto warnings = log.Messages(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("damaged"), std::string::npos) << warnings[0];
    }
}

TEST_F(PreferencesStoreTest, AStoreFileThatCannotBeReadGivesAWarningAndAnEmptyStore) {
    fs::create_directory(data.Path() / PreferencesStore::FileName);
    const PreferencesStore store;
    EXPECT_FALSE(store.HasKey("level"));
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find((data.Path() / PreferencesStore::FileName).string()), std::string::npos)
        << warnings[0];
}

TEST_F(PreferencesStoreTest, AFailedSaveThrowsAndKeepsTheEarlierFile) {
    const fs::path file = data.Path() / "sub" / "prefs.txt";
    PreferencesStore store(file);
    store.SetInt("level", 1);
    store.Save();
    EXPECT_EQ(PreferencesStore(file).GetInt("level"), 1);

    // A folder put in the way of the new file makes the replacement fail.
    const fs::path blocked = data.Path() / "blocked";
    fs::create_directories(blocked / "prefs.txt");
    PreferencesStore blockedStore(blocked / "prefs.txt");
    blockedStore.SetInt("level", 2);
    EXPECT_THROW(blockedStore.Save(), FileError);
    EXPECT_TRUE(fs::is_directory(blocked / "prefs.txt"));

    store.SetInt("level", 3);
    std::ofstream(data.Path() / "plain") << "file";
    PreferencesStore underAFile(data.Path() / "plain" / "prefs.txt");
    EXPECT_THROW(underAFile.Save(), FileError);
    EXPECT_EQ(PreferencesStore(file).GetInt("level"), 1);
}

} // namespace
} // namespace Engine
