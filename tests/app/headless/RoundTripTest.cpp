#include "HeadlessFixture.hpp"
#include "app/commands/SaveShow.hpp"
#include "app/headless/ProfileText.hpp"

#include <nlohmann/json.hpp>

namespace HeadlessTests {

namespace {

using Tessivar::Configs::EElementType;

struct Cards {
    EElementType type;
    int count;
    int level;
};

void ExpectCards(const Tessivar::Profiles::PlayerProfile& profile, const std::vector<Cards>& expected) {
    ASSERT_EQ(profile.elements.Size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(profile.elements[i]->type, expected[i].type) << "entry " << i;
        EXPECT_EQ(profile.elements[i]->count, expected[i].count) << "entry " << i;
        EXPECT_EQ(profile.elements[i]->level, expected[i].level) << "entry " << i;
    }
}

class RoundTripTest : public HeadlessTest {};

TEST_F(RoundTripTest, ANewProfileFollowsTutorialPhaseOneWinsTheFirstDungeonAndComesBackToTheMenu) {
    const Played played = Play();
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_EQ(played.err, "");
    const std::vector<std::string> events = played.Events();
    EXPECT_TRUE(InOrder(
        events, {
                    "scene loaded: Main",
                    "profile new: coins 100, xp 0, dungeon 0, tutorial 0, cards Fire x3 (level 0), "
                    "Ice x2 (level 0)",
                    "tutorial step 1: Tutorial_Start",
                    "bot: taps Next (tutorial step 1)",
                    "tutorial step 7: Tutorial_ClickIceLab",
                    "save written: coins 100, xp 0, dungeon 0, tutorial 1,",
                    "save written: coins 100, xp 0, dungeon 0, tutorial 1, cards Fire x2 (level 0), "
                    "Ice x1 (level 0), Water x1 (level 0)",
                    "tutorial step 10: Tutorial_LetsFight",
                    "save written: coins 100, xp 0, dungeon 0, tutorial 2,",
                    "bot: drags the Fire card onto the hero (enemy element Ice)",
                    "merge: Fire on the hero; next Dungeon1 (dungeon 0), enemy element Ice",
                    "scene loaded: LoadingScreen",
                    "scene loaded: Dungeon1",
                    "dungeon start: Dungeon1 (dungeon 0), enemy element Ice; hero Fire level 0, "
                    "health 100/100",
                    "bot: taps GoButton on the start screen",
                    "battle begins",
                    "room 1 of 2 reached: hero health 100/100",
                    "spawned Chaser (Ice) by SpawnerA",
                    "killed Chaser (Ice)",
                    "door opened: Door1",
                    "room 1 of 2 calm: hero health",
                    "spawned Shooter (Ice) by SpawnerB",
                    "room 2 of 2 reached: hero health",
                    "spawned Chaser (Ice) by SpawnerC",
                    "killed Chaser (Ice); 0 enemies alive",
                    "room 2 of 2 calm: hero health",
                    "victory in Dungeon1: rewards +120 coins, +30 xp, Fire x2, Air x1; next dungeon 1",
                    "save written: coins 220, xp 30, dungeon 1, tutorial 2, cards Fire x4 (level 0), "
                    "Ice x1 (level 0), Water x1 (level 0), Air x1 (level 0)",
                    "bot: taps continue on the victory screen",
                    "scene loaded: LoadingScreen",
                    "scene loaded: Main",
                }));
    // Each step of phase one once, in order, and nothing of phase two.
    std::vector<std::string> steps;
    for (const std::string& event : events)
        if (event.rfind("tutorial step ", 0) == 0)
            steps.push_back(event.substr(14, event.find(':') - 14));
    EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(played.LinesWith("killed ").size(), 5u);
    EXPECT_TRUE(played.LinesWith("hero fell").empty());

    const auto summary = played.LinesWith("round trip 1: ");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_NE(
        summary[0].find("tutorial steps 1 2 3 4 5 6 7 8 9 10; Fire against Ice in Dungeon1 (dungeon 0): "
                        "victory (+120 coins, +30 xp, Fire x2, Air x1) after "),
        std::string::npos)
        << summary[0];
    EXPECT_NE(
        summary[0].find("5 spawned, 5 killed, 1 door opened, 0 deaths, 0 revivals, 5 saves; profile now: "
                        "coins 220, xp 30, dungeon 1, tutorial 2"),
        std::string::npos)
        << summary[0];
    EXPECT_EQ(played.Lines().back(), "played 1 round trip: 1 victory, 0 defeats; 0 engine errors");

    const auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->coins, 220);
    EXPECT_EQ(saved->xp, 30);
    EXPECT_EQ(saved->dungeon, 1);
    EXPECT_EQ(saved->tutorial, 2);
    ExpectCards(*saved, {{EElementType::Fire, 4, 0},
                         {EElementType::Ice, 1, 0},
                         {EElementType::Water, 1, 0},
                         {EElementType::Air, 1, 0}});
    // The last save the log reports is the file as it is.
    EXPECT_EQ(played.LinesWith("save written: ")
                  .back()
                  .substr(played.LinesWith("save written: ").back().find("] ") + 2),
              "save written: " + Headless::ProfileText(*saved));
}

TEST_F(RoundTripTest, ASecondPlayContinuesFromTheSaveWithTutorialPhaseTwoAndTheSecondDungeon) {
    ASSERT_EQ(Play().code, 0);
    const Played second = Play();
    ASSERT_EQ(second.code, 0) << second.err;
    const std::vector<std::string> events = second.Events();
    EXPECT_TRUE(
        InOrder(events, {
                            "profile loaded from the save: coins 220, xp 30, dungeon 1, tutorial 2,",
                            "tutorial step 11: Tutorial_ReceivedFire",
                            "save written: coins 220, xp 30, dungeon 1, tutorial 3,",
                            "tutorial step 12: Tutorial_UpgradeFire",
                            "tutorial step 13: Tutorial_CloseUpgrade2",
                            "save written: coins 170, xp 30, dungeon 1, tutorial 3, cards Fire x4 (level 1)",
                            "tutorial step 14: Tutorial_LetsFight2",
                            "bot: drags the Ice card onto the hero (enemy element Water)",
                            "merge: Ice on the hero; next Dungeon2 (dungeon 1), enemy element Water",
                            "dungeon start: Dungeon2 (dungeon 1), enemy element Water; hero Ice level 0",
                            "spawned Shooter (Water) by SpawnerA",
                            "door opened: Door1",
                            "victory in Dungeon2: rewards +150 coins, +40 xp, Ice x2; next dungeon 0",
                            "scene loaded: Main",
                        }));
    EXPECT_TRUE(second.LinesWith("tutorial step 1:").empty());
    EXPECT_EQ(
        second.LinesWith("round trip 1: tutorial steps 11 12 13 14; Ice against Water in Dungeon2").size(),
        1u);

    const auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->coins, 320);
    EXPECT_EQ(saved->xp, 70);
    EXPECT_EQ(saved->dungeon, 0);
    EXPECT_EQ(saved->tutorial, 3);
    ExpectCards(*saved, {{EElementType::Fire, 4, 1},
                         {EElementType::Ice, 3, 0},
                         {EElementType::Water, 1, 0},
                         {EElementType::Air, 1, 0}});
}

TEST_F(RoundTripTest, RoundTripsFollowEachOtherInOneRunAndEachEndsWithItsSummary) {
    const Played played = Play(3);
    ASSERT_EQ(played.code, 0) << played.err;
    const auto summaries = played.LinesWith("round trip ");
    ASSERT_EQ(summaries.size(), 3u);
    EXPECT_EQ(summaries[0].rfind("round trip 1: tutorial steps 1 2 3", 0), 0u);
    EXPECT_EQ(
        summaries[1].rfind("round trip 2: tutorial steps 11 12 13 14; Ice against Water in Dungeon2", 0), 0u);
    // After the last dungeon of the table the first comes again.
    EXPECT_EQ(
        summaries[2].rfind("round trip 3: tutorial steps none; Fire against Ice in Dungeon1 (dungeon 0)", 0),
        0u);
    EXPECT_EQ(played.Lines().back(), "played 3 round trips: 3 victories, 0 defeats; 0 engine errors");
    EXPECT_EQ(played.LinesWith("scene loaded: Main").size(), 4u);
}

TEST_F(RoundTripTest, TheSameSeedAndStartingProfilePrintTheSameLogLineForLine) {
    const Played first = Play(3, 3);
    ASSERT_EQ(first.code, 0) << first.err;
    EmptyDataFolder();
    const Played second = Play(3, 3);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(first.Lines(), second.Lines());
    EXPECT_GT(first.Lines().size(), 100u);
}

TEST_F(RoundTripTest, TheSeedReachesTheGameWhereItPlacesTheEnemies) {
    const Played three = Play(1, 3);
    EmptyDataFolder();
    const Played four = Play(1, 4);
    ASSERT_EQ(three.code, 0);
    ASSERT_EQ(four.code, 0);
    // The menu has no chance in it; the spawners place their enemies at random.
    EXPECT_EQ(three.LinesWith("merge: "), four.LinesWith("merge: "));
    EXPECT_NE(three.Lines(), four.Lines());
}

TEST_F(RoundTripTest, AfterTwoFallsTheSecondChanceIsTakenOnceAndTheDefeatLeadsBackToTheMenuWithoutRewards) {
    ContentCopy content;
    nlohmann::json config = content.Read("config/game.json");
    // One claw hit (3 after the Ice-on-Fire factor) fells a hero of 2.
    config["accountLevels"]["levels"][0]["health"] = 2;
    content.Write("config/game.json", config);
    Headless::PlayOptions options;
    options.contentRoot = content.Path();
    const Played played = Play(options);
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_TRUE(InOrder(played.Events(),
                        {
                            "dungeon start: Dungeon1 (dungeon 0), enemy element Ice; hero Fire level "
                            "0, health 2/2",
                            "hero fell: health 0/2",
                            "second chance offered for 5 s",
                            "bot: taps the second chance",
                            "revival: hero back with health 2/2",
                            "hero fell: health 0/2",
                            "defeat in Dungeon1: nothing paid; the next dungeon stays 0",
                            "save written: coins 100, xp 0, dungeon 0, tutorial 2,",
                            "bot: taps continue on the defeat screen",
                            "scene loaded: Main",
                        }));
    EXPECT_EQ(played.LinesWith("second chance offered").size(), 1u);
    EXPECT_EQ(played.LinesWith("round trip 1: ").size(), 1u);
    EXPECT_NE(played.LinesWith("round trip 1: ")[0].find(": defeat after"), std::string::npos);
    EXPECT_NE(played.LinesWith("round trip 1: ")[0].find("2 deaths, 1 revival,"), std::string::npos);
    EXPECT_EQ(played.Lines().back(), "played 1 round trip: 0 victories, 1 defeat; 0 engine errors");
    const auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->coins, 100);
    EXPECT_EQ(saved->dungeon, 0);
}

TEST_F(RoundTripTest, SaveShowPrintsTheCoinsXpAndCardsThatTheLogReported) {
    ASSERT_EQ(Play(2).code, 0);
    std::ostringstream out, err;
    ASSERT_EQ(App::SaveShow(std::nullopt, out, err), 0) << err.str();
    const nlohmann::json shown = nlohmann::json::parse(out.str());
    EXPECT_EQ(shown["coins"], 320);
    EXPECT_EQ(shown["xp"], 70);
    EXPECT_EQ(shown["dungeon"], 0);
    EXPECT_EQ(shown["elements"][0], (nlohmann::json{{"type", "Fire"}, {"level", 1}, {"count", 4}}));
}

struct WantedCase {
    const char* name;
    std::optional<EElementType> wanted;
    std::vector<std::string> lines;
};

void PrintTo(const WantedCase& c, std::ostream* out) {
    *out << c.name;
}

class WantedElementTest : public HeadlessTest, public ::testing::WithParamInterface<WantedCase> {};

TEST_P(WantedElementTest, TheBotDropsTheWantedCardWhenItHoldsOneAndTheBestOneOtherwise) {
    Headless::PlayOptions options;
    options.element = GetParam().wanted;
    const Played played = Play(options);
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_TRUE(InOrder(played.Events(), GetParam().lines));
}

INSTANTIATE_TEST_SUITE_P(
    Wanted, WantedElementTest,
    ::testing::Values(
        // The laboratory of the tutorial made a Water card; Water is weak against Ice, yet it is asked for.
        WantedCase{"Owned",
                   EElementType::Water,
                   {"bot: drags the Water card onto the hero (enemy element Ice)", "merge: Water on the hero",
                    "dungeon start: Dungeon1 (dungeon 0), enemy element Ice; hero Water level 0"}},
        WantedCase{"NotOwned",
                   EElementType::Air,
                   {"bot: holds no Air card; takes the best one instead",
                    "bot: drags the Fire card onto the hero (enemy element Ice)", "merge: Fire on the hero"}},
        WantedCase{
            "NoneAsked", std::nullopt, {"bot: drags the Fire card onto the hero (enemy element Ice)"}}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace

} // namespace HeadlessTests

namespace HeadlessTests {

namespace {

class ContentChangeTest : public HeadlessTest {
protected:
    Played PlayCopy(const ContentCopy& content, bool verbose = false) {
        Headless::PlayOptions options;
        options.contentRoot = content.Path();
        options.verbose = verbose;
        return Play(options);
    }
};

TEST_F(ContentChangeTest, AnEnemyTheHerosAimCannotReachIsHuntedDownBeforeTheBotMovesOn) {
    ContentCopy content;
    nlohmann::json gun = content.Read("templates/HeroGun.json");
    gun["components"][2]["scanRadius"] = 3;
    content.Write("templates/HeroGun.json", gun);
    nlohmann::json scene = content.Read("scenes/Dungeon1.json");
    // It stands still in the first room's far corner, well beyond the aim's reach from the room's centre.
    scene["objects"].push_back({{"name", "Sentry"},
                                {"layer", 9},
                                {"position", {5, 0, 5}},
                                {"components",
                                 {{{"type", "Engine.SphereCollider"}, {"radius", 0.5}},
                                  {{"type", "TopDown.Character"}, {"characterType", "AI"}},
                                  {{"type", "Tessivar.Battle.CharacterElementalType"}, {"Type", "None"}},
                                  {{"type", "Tessivar.Battle.ElementalHealth"},
                                   {"initialHealth", 20},
                                   {"maximumHealth", 20},
                                   {"removalOnDeath", "Deactivate"}}}}});
    content.Write("scenes/Dungeon1.json", scene);
    const Played played = PlayCopy(content);
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_TRUE(InOrder(played.Events(), {"room 1 of 2 reached", "killed Sentry (Ice)", "room 1 of 2 calm",
                                          "room 2 of 2 reached", "victory in Dungeon1"}));
}

TEST_F(ContentChangeTest, EngineErrorsShowOnTheErrorStreamAndAreCountedWhileTheGameGoesOn) {
    ContentCopy content;
    nlohmann::json scene = content.Read("scenes/Dungeon1.json");
    for (auto& spawner : ContentCopy::Root(scene, "Room1")["children"])
        if (spawner["name"] == "SpawnerA")
            spawner["components"][0].erase("spawnEffect");
    content.Write("scenes/Dungeon1.json", scene);
    const Played played = PlayCopy(content);
    ASSERT_EQ(played.code, 0) << played.err;
    // Said once for the spawner, though it spawns twice.
    EXPECT_EQ(played.err, "engine error: The spawn effect of Tessivar.Battle.Spawner on 'SpawnerA' in scene "
                          "'Dungeon1' failed: the field spawnEffect is empty; the enemies appear without it\n");
    EXPECT_EQ(played.Lines().back(), "played 1 round trip: 1 victory, 0 defeats; 1 engine error");
}

TEST_F(ContentChangeTest, VerboseAlsoPassesTheEnginesInformationAndWarnings) {
    ContentCopy content;
    Headless::PlayOptions options;
    options.contentRoot = content.Path();
    options.verbose = true;
    // Past the tutorial's second save, which replaces the first.
    options.roundTripLimit = 8;
    const Played played = Play(options);
    EXPECT_NE(played.err.find("engine info: Analytics: initialised\n"), std::string::npos) << played.err;
    EXPECT_NE(played.err.find("engine warning: File "), std::string::npos) << "the saves of the tutorial";
}

} // namespace

} // namespace HeadlessTests

namespace HeadlessTests {

namespace {

TEST_F(RoundTripTest, APlayWhoseSavesFailedSaysSoInItsSummaryAndExitsWithOne) {
    // A folder where the save should be: it cannot be read, so nothing may replace it.
    std::filesystem::create_directory(data.Path() / "save.dat");
    const Played played = Play();
    EXPECT_EQ(played.code, 1);
    const auto lines = played.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("played 1 round trip: 1 victory, 0 defeats; 0 engine errors; ", 0), 0u)
        << lines.back();
    EXPECT_NE(lines.back().find(" saves failed"), std::string::npos) << lines.back();
    EXPECT_NE(played.err.find("elements play: Progress is not saved in this run"), std::string::npos)
        << played.err;
    EXPECT_TRUE(std::filesystem::is_directory(data.Path() / "save.dat"));
}

TEST_F(RoundTripTest, ADamagedSaveIsReportedAndTheGameBeginsWithANewProfile) {
    std::ofstream(data.Path() / "save.dat", std::ios::binary) << "not a profile";
    Headless::PlayOptions options;
    options.roundTripLimit = 1;
    const Played played = Play(options);
    EXPECT_TRUE(
        InOrder(played.Events(), {"scene loaded: Main",
                                  "profile new, as the save file cannot be read: coins 100, xp 0, dungeon "
                                  "0, tutorial 0, cards Fire x3 (level 0), Ice x2 (level 0)",
                                  "tutorial step 1: Tutorial_Start"}));
}

} // namespace

} // namespace HeadlessTests
