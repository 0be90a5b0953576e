#include "HeadlessFixture.hpp"

#include <cstdlib>
#include <sys/wait.h>

namespace HeadlessTests {

namespace {

/// What a run of the `elements` executable printed and returned.
struct Process {
    int code = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs the built executable with `args`, the fixture content, the test's data folder and no display (so
/// that a window cannot open, also where the tests run under a desktop).
class ExecutableTest : public HeadlessTest {
protected:
    static constexpr const char* NoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11";
    /// `display` replaces the environment's way to a display (by default: none, and SDL held to X11),
    /// `dataFolder` the choice of the data folder (ELEMENTS_DATA_DIR set to the test's), `umask` the tests'.
    Process Run(const std::vector<std::string>& args, const std::string& display = NoDisplay,
                std::optional<std::string> dataFolder = std::nullopt, const std::string& umask = "022") {
        const std::filesystem::path out = data.Path() / "stdout.txt";
        const std::filesystem::path err = data.Path() / "stderr.txt";
        if (!dataFolder)
            dataFolder = "ELEMENTS_DATA_DIR=" + Quoted((data.Path() / "game").string());
        std::string command = "umask " + umask + "; env " + display +
                              " ELEMENTS_CONTENT_DIR=" + Quoted(FixtureContent().string()) + " " +
                              *dataFolder + " " + Quoted(ELEMENTS_EXECUTABLE);
        for (const std::string& arg : args)
            command += " " + Quoted(arg);
        command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
        const int status = std::system(command.c_str());
        Process process;
        process.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        process.out = ReadAll(out);
        process.err = ReadAll(err);
        return process;
    }
    static std::vector<std::string> LinesOf(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(ExecutableTest, EveryCommandHasHelpAndExitsWithZeroForIt) {
    const std::vector<std::vector<std::string>> commands = {
        {"--help"}, {"play", "--help"}, {"save", "show", "--help"}, {"content", "check", "--help"}};
    for (const auto& args : commands) {
        const Process process = Run(args);
        EXPECT_EQ(process.code, 0) << args[0];
        EXPECT_NE(process.out.find("Usage:"), std::string::npos) << args[0];
    }
    const Process play = Run({"play", "--help"});
    for (const char* option :
         {"--headless", "--seed", "--runs", "--element", "--bot", "--frames", "--verbose"})
        EXPECT_NE(play.out.find(option), std::string::npos) << option;
}

TEST_F(ExecutableTest, AUsageErrorExitsWithTwoAndPlaysNothing) {
    const std::vector<std::vector<std::string>> commands = {
        {},
        {"play", "--runs", "0"},
        {"play", "--runs", "many"},
        {"play", "--seed", "-1"},
        {"play", "--element", "Plasma"},
        {"play", "--element", "None"},
        {"play", "--frames", "0"},
        {"play", "--sideways"},
    };
    for (const auto& args : commands) {
        const Process process = Run(args);
        EXPECT_EQ(process.code, 2) << (args.empty() ? "" : args.back());
        EXPECT_EQ(process.out.find("scene loaded"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "game" / "save.dat"));
}

TEST_F(ExecutableTest, MistakesOnTheCommandLineAreNamedInPlainWords) {
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"plya"}, "elements: there is no subcommand \"plya\"; the subcommands are play, save, content"},
        {{"save", "shwo"}, "elements save: there is no subcommand \"shwo\"; the subcommands are show"},
        {{"play", "--runs", "0"}, "--runs: a whole number of 1 or more is needed, not 0"},
        {{"play", "--frames", "-3"}, "--frames: a whole number of 1 or more is needed, not -3"},
    };
    for (const auto& c : cases) {
        const Process process = Run(c.args);
        EXPECT_EQ(process.code, 2) << c.said;
        EXPECT_NE(process.err.find(c.said), std::string::npos) << process.err;
        EXPECT_LT(process.err.size(), 200u) << "one short message: " << process.err;
    }
    const Process version = Run({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("elements ", 0), 0u) << version.out;
}

TEST_F(ExecutableTest, ADisplayThatCannotBeReachedIsNamedAsTheReason) {
    const Process process =
        Run({"play", "--frames", "1"},
            // X11's client library keeps what it allocated for a display it could not open: not ours to free.
            "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4711 ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(process.code, 0) << process.err;
    const auto lines = LinesOf(process.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("the X display \":4711\" (DISPLAY) cannot be opened"), std::string::npos)
        << lines[0];
    EXPECT_EQ(process.err.find("XDG_RUNTIME_DIR"), std::string::npos) << process.err;
}

TEST_F(ExecutableTest, PlayWithoutADisplaySaysSoInOneLineAndPlaysHeadless) {
    const Process process = Run({"play"});
    ASSERT_EQ(process.code, 0) << process.err;
    const auto lines = LinesOf(process.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("elements: no window can be opened here (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("); playing headless instead"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("elements play --headless: seed 1, 1 round trip,", 0), 0u);
    EXPECT_EQ(lines.back(), "played 1 round trip: 1 victory, 0 defeats; 0 engine errors");
}

TEST_F(ExecutableTest, TheBotPlaysAndContinuesInASlotOfItsOwnWithPrivateFilesWhateverTheUmask) {
    const std::filesystem::path shared = data.Path() / "xdg" / "tessivar";
    const std::string usual = "ELEMENTS_DATA_DIR= XDG_DATA_HOME=" + Quoted((data.Path() / "xdg").string());
    const Process first = Run({"play"}, NoDisplay, usual, "000");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("save file " + (shared / "elements-bot" / "save.dat").string()),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(shared / "elements" / "save.dat"))
        << "the player's save is not touched";
    const auto mode = [](const std::filesystem::path& path) {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    };
    const auto privateFolder = std::filesystem::perms::owner_all;
    const auto privateFile = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    EXPECT_EQ(mode(shared), privateFolder);
    EXPECT_EQ(mode(shared / "elements-bot"), privateFolder);
    for (const char* file : {"save.dat", "analytics.jsonl", "elements.lock"})
        EXPECT_EQ(mode(shared / "elements-bot" / file), privateFile) << file;

    const Process second = Run({"play", "--headless"}, NoDisplay, usual);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.out.find("profile loaded from the save"), std::string::npos)
        << "it goes on from its last run";

    const std::filesystem::path asked = data.Path() / "asked";
    const Process chosen =
        Run({"play", "--headless", "--frames", "1", "--data-dir", asked.string()}, NoDisplay, usual);
    ASSERT_EQ(chosen.code, 0) << chosen.err;
    EXPECT_NE(chosen.out.find("save file " + (asked / "save.dat").string()), std::string::npos);
}

TEST_F(ExecutableTest, TwoHeadlessRunsFromAnEmptyDataFolderPrintTheSameLog) {
    const Process first = Run({"play", "--headless", "--runs", "2", "--seed", "3"});
    ASSERT_EQ(first.code, 0) << first.err;
    std::filesystem::remove_all(data.Path() / "game");
    const Process second = Run({"play", "--headless", "--runs", "2", "--seed", "3"});
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, "");

    const Process shown = Run({"save", "show"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    const nlohmann::json saved = nlohmann::json::parse(shown.out);
    const auto summaries = LinesOf(first.out);
    const std::string last = *std::find_if(summaries.rbegin(), summaries.rend(), [](const std::string& l) {
        return l.rfind("round trip 2:", 0) == 0;
    });
    EXPECT_NE(last.find(fmt::format("profile now: coins {}, xp {}, dungeon {}", saved["coins"].get<int>(),
                                    saved["xp"].get<int>(), saved["dungeon"].get<int>())),
              std::string::npos)
        << last;
}

} // namespace

} // namespace HeadlessTests
