#include "app/commands/SaveShow.hpp"

#include "engine/system/AtomicFile.hpp"
#include "engine/system/Folders.hpp"
#include "tests/support/process/Unprivileged.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

namespace {

const std::string Fixtures = std::string(ELEMENTS_TEST_FIXTURES) + "/save/";

TEST(SaveShowTest, PrintsTheProfileWithKindsByNameAndTheHelpTimeAsLocalText) {
    std::ostringstream out, err;
    ASSERT_EQ(App::SaveShow(Fixtures + "fire3-ice2.dat", out, err), 0) << err.str();
    auto json = nlohmann::json::parse(out.str());
    EXPECT_EQ(json["coins"], 100);
    EXPECT_EQ(json["elements"][1]["type"], "Ice");
    EXPECT_EQ(json["elements"][1]["count"], 2);
    EXPECT_EQ(json["helpTime"]["text"], "2026-12-23 10:00:00");
    EXPECT_EQ(json["helpTime"]["kind"], "Local");
    EXPECT_EQ(json["helpTime"]["ticks"], 639336168000000000);
}

TEST(SaveShowTest, AMissingOrDamagedFileGivesOneClearLineAndExitOne) {
    Engine::ScopedDataFolder data;
    std::ostringstream out, err;
    EXPECT_EQ(App::SaveShow(std::nullopt, out, err), 1);
    EXPECT_EQ(err.str(), "elements: no save file at " + (data.Path() / "save.dat").string() + "\n");

    const std::string damaged = (data.Path() / "damaged.dat").string();
    Engine::ReplaceFileAtomically(damaged, std::string_view("not a save"));
    err.str("");
    EXPECT_EQ(App::SaveShow(damaged, out, err), 1);
    const std::string message = err.str();
    EXPECT_EQ(message.rfind("elements: " + damaged + " is not a readable save file: ", 0), 0u) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    EXPECT_TRUE(out.str().empty());
}

TEST(SaveShowTest, AFileTheSystemRefusesGivesOneLineNamingThePathAndTheReason) {
    Engine::ScopedDataFolder data;
    const std::filesystem::path folder = data.Path();
    std::filesystem::create_symlink(folder / "loop-b", folder / "loop-a");
    std::filesystem::create_symlink(folder / "loop-a", folder / "loop-b");
    std::filesystem::create_directory(folder / "a-folder");
    std::ofstream(folder / "a-file") << "x";
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {folder / "loop-a", "Too many levels of symbolic links"},
        {folder / "a-folder", "Is a directory"},
        {folder / "a-file" / "save.dat", "Not a directory"}, // a data folder that is a file
    };
    for (const auto& [path, reason] : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(App::SaveShow(path.string(), out, err), 1) << path;
        const std::string line = err.str();
        EXPECT_NE(line.find(path.string()), std::string::npos) << line;
        EXPECT_NE(line.find(reason), std::string::npos) << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }

    const std::filesystem::path locked = folder / "locked.dat";
    std::filesystem::copy_file(Fixtures + "fire3-ice2.dat", locked);
    ::chmod(locked.c_str(), 0);
    TestSupport::GiveToUnprivilegedUser(locked);
    const std::string failed = TestSupport::RunUnprivileged([&]() -> std::string {
        std::ostringstream out, err;
        const int code = App::SaveShow(locked.string(), out, err);
        return code == 1 && err.str() == "elements: Cannot open " + locked.string() + ": Permission denied\n"
                   ? ""
                   : "exit " + std::to_string(code) + ": " + err.str();
    });
    EXPECT_EQ(failed, "");
}

} // namespace
