#include "game/utils/files/FileStorage.hpp"

#include "engine/core/Log.hpp"
#include "engine/system/AtomicFile.hpp"
#include "engine/system/Folders.hpp"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace Tessivar::Utils;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Load(const std::string& path) {
    std::vector<std::uint8_t> got;
    LoadFile(path, [&](std::vector<std::uint8_t> bytes) { got = std::move(bytes); });
    return got;
}

TEST(FileStorageTest, ThePersistentPathIsTheNamePlusDatInTheDataFolder) {
    Engine::ScopedDataFolder folder;
    EXPECT_EQ(MakePersistentFilePath("save"), (folder.Path() / "save.dat").string());
}

TEST(FileStorageTest, SavingTwiceWarnsOnlyTheSecondTimeAndKeepsOnlyTheSecondContent) {
    Engine::ScopedDataFolder folder;
    const std::string path = (folder.Path() / "deep" / "save.dat").string();
    Engine::CaptureLog log;
    SaveFile(path, Bytes("first, longer content"));
    EXPECT_TRUE(log.Lines().empty());
    SaveFile(path, Bytes("second"));
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{"File " + path + " exist and override"});
    EXPECT_EQ(Load(path), Bytes("second"));
}

/// Caps the size of files this process may write, so that a write fails whoever runs the test (root too).
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

TEST(FileStorageTest, AFailedWriteLeavesTheOldFileIntact) {
    Engine::ScopedDataFolder folder;
    const std::string path = (folder.Path() / "save.dat").string();
    SaveFile(path, Bytes("progress"));
    {
        ScopedFileSizeLimit limit(16);
        EXPECT_ANY_THROW(SaveFile(path, std::vector<std::uint8_t>(4096, 7)));
    }
    EXPECT_EQ(Load(path), Bytes("progress"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST(FileStorageTest, MissingFilesAndPathsWithoutAFolderGiveTheirMessages) {
    Engine::ScopedDataFolder folder;
    const std::string missing = (folder.Path() / "none.dat").string();
    try {
        Load(missing);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "File " + missing + " not exist");
    }
    for (std::string bad : {"", "save.dat", "/"}) {
        try {
            SaveFile(bad, Bytes("x"));
            FAIL() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Can't get directory from " + bad);
        }
    }
    const std::string empty = (folder.Path() / "empty.dat").string();
    SaveFile(empty, {});
    EXPECT_TRUE(Load(empty).empty());
}

} // namespace
