#include "HeadlessFixture.hpp"

namespace HeadlessTests {

namespace {

/// A change to a copy of the fixture content, and the start of the one line on the error stream that it
/// must give.
struct BrokenCase {
    const char* name;
    std::function<void(ContentCopy&)> breakIt;
    std::string error;
};

/// Whether `err` is one line that begins with `start`.
::testing::AssertionResult OneLineStartingWith(const std::string& err, const std::string& start) {
    if (err.rfind(start, 0) != 0 || err.find('\n') != err.size() - 1)
        return ::testing::AssertionFailure() << "the error stream holds: " << err;
    return ::testing::AssertionSuccess();
}

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class StuckBotTest : public HeadlessTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(StuckBotTest, AStuckBotEndsTheRunWithOneLineSayingWhyAndExitCode1) {
    ContentCopy content;
    GetParam().breakIt(content);
    Headless::PlayOptions options;
    options.contentRoot = content.Path();
    const Played played = Play(options);
    EXPECT_EQ(played.code, 1);
    EXPECT_TRUE(OneLineStartingWith(played.err, GetParam().error));
    EXPECT_TRUE(played.LinesWith("played ").empty());
}

void EditScene(ContentCopy& content, const std::string& scene,
               const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json document = content.Read("scenes/" + scene + ".json");
    edit(document);
    content.Write("scenes/" + scene + ".json", document);
}

INSTANTIATE_TEST_SUITE_P(
    Broken, StuckBotTest,
    ::testing::Values(
        BrokenCase{
            "WaypointBehindAWall",
            [](ContentCopy& content) {
                EditScene(content, "Dungeon1", [](nlohmann::json& scene) {
                    ContentCopy::Root(scene, "BotRoute")["components"][0]["waypoints"][1] = {0, 0, 40};
                });
            },
            "elements play: the bot is stuck in round trip 1: the hero cannot reach waypoint 1 at (0.0, "
            "40.0): it stands at (0.0, 19.5)"},
        BrokenCase{"NoRoute",
                   [](ContentCopy& content) {
                       EditScene(content, "Dungeon1", [](nlohmann::json& scene) {
                           auto& objects = scene["objects"];
                           for (auto it = objects.begin(); it != objects.end(); ++it)
                               if ((*it)["name"] == "BotRoute") {
                                   objects.erase(it);
                                   break;
                               }
                       });
                   },
                   "elements play: the bot is stuck in round trip 1: the dungeon scene has no bot route "
                   "(Tessivar.Battle.BotRoute)"},
        BrokenCase{
            "NoFinish",
            [](ContentCopy& content) {
                EditScene(content, "Dungeon1", [](nlohmann::json& scene) {
                    auto& components = ContentCopy::Root(scene, "Finish")["components"];
                    components.erase(components.begin() + 2);
                });
            },
            "elements play: the bot is stuck in round trip 1: the hero stood at the end of the route for "
            "30 s and the dungeon did not end"},
        BrokenCase{
            "TutorialControlSwitchedOff",
            [](ContentCopy& content) {
                // The greeting's "Next" can never be tapped: the bot waits for it, and drops no card.
                EditScene(content, "Main", [](nlohmann::json& scene) {
                    for (auto& list : ContentCopy::Root(scene, "TutorialCanvas")["children"])
                        if (list["name"] == "Start")
                            list["children"][0]["components"][2]["interactable"] = false;
                });
            },
            "elements play: the bot is stuck in round trip 1: the tutorial showed a control that could "
            "not be tapped for 60 s"},
        BrokenCase{"NoMenuScene",
                   [](ContentCopy& content) { std::filesystem::remove(content.Path() / "scenes/Main.json"); },
                   "elements play: the game cannot start: "}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HeadlessTest, ARoundTripThatRunsPastItsLimitEndsTheRunWithExitCode1) {
    Headless::PlayOptions options;
    options.roundTripLimit = 5;
    const Played played = Play(options);
    EXPECT_EQ(played.code, 1);
    EXPECT_TRUE(
        OneLineStartingWith(played.err, "elements play: round trip 1 did not end within 5 s of game time"));
    // Cut off in the menu, where the tutorial takes longer than that.
    EXPECT_TRUE(played.LinesWith("scene loaded: Dungeon1").empty());
}

TEST_F(HeadlessTest, AFrameLimitStopsThePlayThereWithExitCode0) {
    Headless::PlayOptions options;
    options.maxFrames = 1;
    const Played played = Play(options);
    EXPECT_EQ(played.code, 0) << played.err;
    EXPECT_EQ(played.Events(),
              (std::vector<std::string>{"scene loaded: Main",
                                        "profile new: coins 100, xp 0, dungeon 0, tutorial 0, cards Fire x3 "
                                        "(level 0), Ice x2 (level 0)",
                                        "tutorial step 1: Tutorial_Start"}))
        << "the menu's first frame: the game has begun, the bot has not acted";
    EXPECT_EQ(played.Lines().back(), "stopped after 1 frame, in round trip 1");

    options.maxFrames = 1200; // about 20 s of game time: the tutorial has begun, the dungeon not
    const Played longer = Play(options);
    EXPECT_EQ(longer.code, 0) << longer.err;
    EXPECT_FALSE(longer.LinesWith("] tutorial step 2: ").empty());
    EXPECT_EQ(longer.Lines().back(), "stopped after 1200 frames, in round trip 1");
}

TEST_F(HeadlessTest, UnusableOptionsAreRefusedBeforeTheGameStarts) {
    for (const auto& change : std::vector<std::function<void(Headless::PlayOptions&)>>{
             [](auto& o) { o.runs = 0; }, [](auto& o) { o.step = 0; }, [](auto& o) { o.step = -1; },
             [](auto& o) { o.roundTripLimit = 0; },
             [](auto& o) {
                 o.maxFrames = 0;
             }}) {
        Headless::PlayOptions options;
        change(options);
        const Played played = Play(options);
        EXPECT_EQ(played.code, 1);
        EXPECT_EQ(played.out, "");
        EXPECT_TRUE(OneLineStartingWith(played.err, "elements play: "));
    }
}

} // namespace

} // namespace HeadlessTests
