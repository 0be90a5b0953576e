// One game per data folder, seen from outside: a second `elements play` on a folder in use is refused with
// the holder's process id, `save show` still reads it, and a holder killed outright leaves the lock to the
// next start. Also SIGTERM: the play ends its frame and writes its log to the last line.
#include "ChildProcess.hpp"
#include "engine/system/DataFolderLock.hpp"
#include "engine/system/Folders.hpp"
#include "tests/support/process/ProgramRun.hpp"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string Content = std::string(ELEMENTS_TEST_FIXTURES) + "/headless";

class GameProcessTest : public ::testing::Test {
protected:
    std::vector<std::string> Play(std::vector<std::string> more) const {
        std::vector<std::string> argv{ELEMENTS_EXECUTABLE, "play", "--headless", "--data-dir",
                                      folder.string()};
        argv.insert(argv.end(), more.begin(), more.end());
        return argv;
    }
    TestSupport::ProgramOutput Run(const std::vector<std::string>& argv) const {
        return TestSupport::RunProgram(argv, {{"ELEMENTS_CONTENT_DIR", Content}});
    }
    /// A game that plays on and on, once it has printed its first lines (so it has the lock).
    std::unique_ptr<SafetyTests::ChildProcess> StartLongGame() const {
        auto game = std::make_unique<SafetyTests::ChildProcess>(Play({"--runs", "100000"}),
                                                                "ELEMENTS_CONTENT_DIR", Content);
        std::vector<std::string> lines;
        while (lines.empty() && !game->Ended()) {
            pollfd ready{game->Output(), POLLIN, 0};
            if (::poll(&ready, 1, 60'000) <= 0)
                break;
            lines = game->TakeLines();
        }
        EXPECT_FALSE(lines.empty()) << "the game printed nothing";
        return game;
    }
    std::string LockHolder() const {
        std::ifstream in(folder / Engine::DataFolderLock::FileName);
        std::string pid;
        in >> pid;
        return pid;
    }

    Engine::ScopedDataFolder data;
    fs::path folder = data.Path() / "game";
};

TEST_F(GameProcessTest, ASecondGameIsToldWhoHasTheFolderAndAKilledHoldersLockGoesToTheNextStart) {
    ASSERT_EQ(Run(Play({})).exitCode, 0) << "a first play leaves a save";
    auto holder = StartLongGame();
    const std::string pid = LockHolder();
    ASSERT_FALSE(pid.empty());

    const auto second = Run(Play({"--frames", "1"}));
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.err, "elements play: the data folder " + folder.string() + " is in use by process " +
                              pid + "; only one game at a time can use it\n");
    EXPECT_EQ(second.out.find("scene loaded"), std::string::npos) << "it played nothing";
    const auto shown = Run({ELEMENTS_EXECUTABLE, "save", "show", (folder / "save.dat").string()});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;

    EXPECT_TRUE(holder->KillAndReap());
    const auto next = Run(Play({"--frames", "1"}));
    EXPECT_EQ(next.exitCode, 0) << next.err;
}

TEST_F(GameProcessTest, SigtermAndSigintEndTheFrameWriteTheLogOutAndExitOnTheirOwn) {
    for (const int signal : {SIGTERM, SIGINT}) {
        auto game = StartLongGame();
        const int status = game->SignalAndReap(signal);
        ASSERT_TRUE(WIFEXITED(status)) << "the signal killed it";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        std::vector<std::string> lines = game->TakeLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind(std::string("stopped by SIG") + sigabbrev_np(signal) + " after ", 0), 0u)
            << lines.back();
    }
}

} // namespace
