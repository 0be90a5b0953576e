#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace WindowTests {

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs `elements play ARGS` in a window on a private X server (xvfb-run), with the headless fixtures'
/// content and a fresh data folder. The leak checker is off for the run: the software GL driver that the
/// virtual server draws with leaves blocks behind that belong to it, not to the game.
class WindowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run (Debian's xvfb) is not installed, so no window can be opened here";
        folder = std::filesystem::temp_directory_path() / ("elements-window-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    int Run(const std::string& args) {
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
            "ELEMENTS_CONTENT_DIR='" ELEMENTS_TEST_FIXTURES "/headless' ELEMENTS_DATA_DIR='" +
            (folder / "game").string() +
            "' xvfb-run -a -s '-screen 0 800x600x24 -noreset' '" ELEMENTS_EXECUTABLE "' play " + args +
            " >'" + (folder / "out").string() + "' 2>'" + (folder / "err").string() + "'";
        const int status = std::system(command.c_str());
        out = ReadAll(folder / "out");
        err = ReadAll(folder / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path folder;
    std::string out;
    std::string err;
};

TEST_F(WindowRunTest, APersonsWindowShowsTheMenuAndClosesAfterItsFrames) {
    ASSERT_EQ(Run("--frames 90"), 0) << err;
    EXPECT_EQ(out.find("playing headless instead"), std::string::npos) << out;
    EXPECT_NE(err.find("engine info: desktop: window open"), std::string::npos) << err;
    EXPECT_NE(out.find("] scene loaded: Main\n"), std::string::npos);
    EXPECT_NE(out.find("] tutorial step 1: Tutorial_Start\n"), std::string::npos);
    EXPECT_EQ(out.find("bot: "), std::string::npos) << "nobody but the person plays";
}

TEST_F(WindowRunTest, TheBotPlaysInTheWindowAsItDoesHeadless) {
    ASSERT_EQ(Run("--bot --frames 240"), 0) << err;
    EXPECT_EQ(out.find("playing headless instead"), std::string::npos) << out;
    EXPECT_NE(out.find("] bot: taps Next (tutorial step 1)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("] tutorial step 2: Tutorial_ClickOnFire\n"), std::string::npos) << out;
}

} // namespace

} // namespace WindowTests
