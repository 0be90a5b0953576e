#include "engine/system/AtomicFile.hpp"
#include "engine/system/FileError.hpp"
#include "engine/system/Folders.hpp"
#include "sdk/AppendLine.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace Sdk {
namespace {

namespace fs = std::filesystem;

struct AppendCase {
    const char* name;
    std::optional<std::string> before; // nullopt: no file yet
    const char* line;
    const char* after;
};

void PrintTo(const AppendCase& c, std::ostream* out) {
    *out << c.name;
}

class AppendLineContent : public testing::TestWithParam<AppendCase> {};

TEST_P(AppendLineContent, AddsTheLineOnALineOfItsOwn) {
    Engine::ScopedDataFolder folder;
    const auto path = folder.Path() / "events.jsonl";
    if (GetParam().before)
        std::ofstream(path, std::ios::binary) << *GetParam().before;

    AppendLine(path, GetParam().line);

    EXPECT_EQ(Engine::ReadFileText(path), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AppendLineContent,
    testing::Values(AppendCase{"NoFileYet", std::nullopt, "{}", "{}\n"},
                    AppendCase{"EmptyFile", "", "{}", "{}\n"},
                    AppendCase{"AfterCompleteLines", "one\ntwo\n", "three", "one\ntwo\nthree\n"},
                    AppendCase{"AfterALineCutShort", "one\n{\"cat", "two", "one\n{\"cat\ntwo\n"},
                    AppendCase{"EmptyLine", "one\n", "", "one\n\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(AppendLineFailure, ReportsThePathWhenTheFileCannotBeOpened) {
    Engine::ScopedDataFolder folder;
    const fs::path cases[] = {folder.Path() / "a-folder", folder.Path() / "missing" / "events.jsonl"};
    fs::create_directory(cases[0]);
    for (const auto& path : cases) {
        try {
            AppendLine(path, "x");
            ADD_FAILURE() << "no error for " << path;
        } catch (const Engine::FileError& error) {
            EXPECT_EQ(error.Path(), path);
        }
    }
    EXPECT_FALSE(fs::exists(cases[1]));
}

} // namespace
TEST(AppendLineFailure, ANewFileIsPrivateWhateverTheUmaskAndALinkPlantedAtThePathIsNotFollowed) {
    Engine::ScopedDataFolder folder;
    const auto path = folder.Path() / "analytics.jsonl";
    const mode_t mask = ::umask(0);
    AppendLine(path, "{}");
    ::umask(mask);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    const auto chosen = folder.Path() / "someone-elses-file";
    std::ofstream(chosen) << "kept\n";
    const auto planted = folder.Path() / "planted.jsonl";
    fs::create_symlink(chosen, planted);
    EXPECT_THROW(AppendLine(planted, "{}"), Engine::FileError);
    EXPECT_EQ(Engine::ReadFileText(chosen), "kept\n");
}

} // namespace Sdk
