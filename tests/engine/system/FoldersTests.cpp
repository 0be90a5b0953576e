#include "TestSupport.hpp"
#include "engine/system/FileError.hpp"
#include "engine/system/Folders.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::ScopedEnvironment;
using Testing::TemporaryFolder;
namespace fs = std::filesystem;

struct DataFolderCase {
    const char* name;
    bool setDataDir;
    std::optional<std::string> xdgDataHome;
    const char* expectedUnderRoot;
};

void PrintTo(const DataFolderCase& choice, std::ostream* out) {
    *out << choice.name;
}

class PersistentDataPathChoice : public testing::TestWithParam<DataFolderCase> {};

TEST_P(PersistentDataPathChoice, FollowsTheEnvironmentAndCreatesTheFolder) {
    const auto& param = GetParam();
    TemporaryFolder root;
    const auto xdgValue = [&]() -> std::optional<std::string> {
        if (!param.xdgDataHome || param.xdgDataHome->empty() || param.xdgDataHome->front() != '@')
            return param.xdgDataHome;
        return (root.Path() / param.xdgDataHome->substr(1)).string();
    }();
    ScopedEnvironment home("HOME", (root.Path() / "home").string());
    ScopedEnvironment dataDir("ELEMENTS_DATA_DIR",
                              param.setDataDir ? std::optional((root.Path() / "explicit/data").string())
                                               : std::nullopt);
    ScopedEnvironment xdg("XDG_DATA_HOME", xdgValue);

    const fs::path expected = root.Path() / param.expectedUnderRoot;
    EXPECT_EQ(Folders::ChosenDataPath(), expected);
    ASSERT_FALSE(fs::exists(expected)) << "naming the folder does not make it";
    EXPECT_EQ(Folders::PersistentDataPath(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    // Asking again finds the folder that is already there.
    EXPECT_EQ(Folders::PersistentDataPath(), expected);
}

// "@x" in xdgDataHome stands for the absolute folder x under the test's root.
INSTANTIATE_TEST_SUITE_P(
    Environments, PersistentDataPathChoice,
    testing::Values(DataFolderCase{"OnlyHome", false, std::nullopt, "home/.local/share/tessivar/elements"},
                    DataFolderCase{"XdgDataHome", false, "@xdg", "xdg/tessivar/elements"},
                    DataFolderCase{"EmptyXdgIsIgnored", false, "", "home/.local/share/tessivar/elements"},
                    DataFolderCase{"RelativeXdgIsIgnored", false, "relative/xdg",
                                   "home/.local/share/tessivar/elements"},
                    DataFolderCase{"DataDirWinsOverXdg", true, "@xdg", "explicit/data"},
                    DataFolderCase{"DataDirAlone", true, std::nullopt, "explicit/data"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(PersistentDataPath, ThrowsNamingThePathWhenItIsAFile) {
    TemporaryFolder root;
    const fs::path blocker = root.Path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    ScopedEnvironment dataDir("ELEMENTS_DATA_DIR", blocker.string());
    try {
        Folders::PersistentDataPath();
        FAIL() << "expected a FileError";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), blocker);
        EXPECT_NE(std::string(error.what()).find(blocker.string()), std::string::npos) << error.what();
    }
}

TEST(ScopedDataFolder, GivesAFreshEmptyFolderAndRestoresTheEnvironmentChoiceAfter) {
    TemporaryFolder root;
    ScopedEnvironment dataDir("ELEMENTS_DATA_DIR", (root.Path() / "env").string());
    fs::path outerPath;
    {
        ScopedDataFolder outer;
        outerPath = outer.Path();
        EXPECT_EQ(Folders::PersistentDataPath(), outerPath);
        EXPECT_TRUE(fs::is_empty(outerPath));
        std::ofstream(outerPath / "save.dat") << "data";
        fs::path innerPath;
        {
            ScopedDataFolder inner;
            innerPath = inner.Path();
            EXPECT_NE(innerPath, outerPath);
            EXPECT_EQ(Folders::PersistentDataPath(), innerPath);
            EXPECT_TRUE(fs::is_empty(innerPath));
        }
        EXPECT_FALSE(fs::exists(innerPath));
        EXPECT_EQ(Folders::PersistentDataPath(), outerPath);
    }
    EXPECT_FALSE(fs::exists(outerPath));
    EXPECT_EQ(Folders::PersistentDataPath(), root.Path() / "env");
}

TEST(ContentPath, TakesTheEnvironmentVariableThenTheOverride) {
    TemporaryFolder root;
    ScopedEnvironment contentDir("ELEMENTS_CONTENT_DIR", (root.Path() / "shipped").string());
    EXPECT_EQ(Folders::ContentPath(), root.Path() / "shipped");
    EXPECT_EQ(Folders::StreamingAssetsPath(), root.Path() / "shipped" / "streaming");
    EXPECT_EQ(Folders::ResourcesPath(), root.Path() / "shipped" / "resources");
    {
        ScopedContentFolder chosen(root.Path() / "chosen");
        EXPECT_EQ(Folders::ContentPath(), root.Path() / "chosen");
        EXPECT_EQ(Folders::ResourcesPath(), root.Path() / "chosen" / "resources");
    }
    EXPECT_EQ(Folders::ContentPath(), root.Path() / "shipped");
}

// The only test that depends on the folder beside this executable; the others pin the content folder.
TEST(ContentPath, PrefersAContentFolderBesideTheExecutableOverTheSourceTree) {
    ScopedEnvironment contentDir("ELEMENTS_CONTENT_DIR", std::nullopt);
    const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path() / "content";
    ASSERT_FALSE(fs::exists(beside)) << "leftover " << beside;
    EXPECT_EQ(Folders::ContentPath(), fs::path(ELEMENTS_SOURCE_DIR) / "content");

    fs::create_directory(beside);
    struct Remove {
        fs::path path;
        ~Remove() { fs::remove(path); }
    } remove{beside};
    EXPECT_EQ(Folders::ContentPath(), beside);
    EXPECT_EQ(Folders::StreamingAssetsPath(), beside / "streaming");
}

} // namespace
} // namespace Engine
