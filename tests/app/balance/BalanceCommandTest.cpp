/*
 * Runs the balance command on the source tree's content and checks what a caller gets: the exit
 * code, the JSON report on one stream and the progress or error line on the other. A shared helper
 * captures both streams, so a failed check can print what the command said. One test plays a small
 * matrix to its end; the other gives names that match nothing and expects one error line and no
 * report.
 */
#include "app/balance/BalanceCommand.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

struct Ran {
    int code = 0;
    std::string out;
    std::string err;
};

// Takes the options by value, because it overwrites contentRoot and must leave the caller's copy
// as it was.
Ran Balance(Balance::BalanceOptions options) {
    options.contentRoot = std::filesystem::path(ELEMENTS_SOURCE_DIR) / "content";
    std::ostringstream out, err;
    Ran ran;
    ran.code = Balance::RunBalance(options, out, err);
    ran.out = out.str();
    ran.err = err.str();
    return ran;
}

TEST(BalanceCommandTest, PlaysTheChosenElementsInProcessesOfTheirOwnAndFindsTheCounter) {
    Balance::BalanceOptions options;
    // Two seeds, one dungeon and two elements make 2 x 1 x 2 = 4 plays, the total the progress
    // line has to reach.
    options.seeds = 2;
    options.dungeons = {"1"};
    options.elements = {"lightning", "Fire"};
    options.jobs = 4;
    options.json = true;
    const Ran ran = Balance(options);
    ASSERT_EQ(ran.code, 0) << ran.err;
    const auto report = nlohmann::json::parse(ran.out);
    EXPECT_EQ(report["seeds"], 2);
    ASSERT_EQ(report["dungeons"].size(), 1u);
    const auto& dungeon = report["dungeons"][0];
    EXPECT_EQ(dungeon["scene"], "Dungeon1");
    EXPECT_EQ(dungeon["best"], "Fire");
    ASSERT_EQ(dungeon["elements"].size(), 2u);
    for (const auto& cell : dungeon["elements"]) {
        EXPECT_EQ(cell["plays"], 2);
        EXPECT_EQ(cell["problems"], nlohmann::json::array()) << cell.dump();
        EXPECT_GT(cell["medianSeconds"].get<double>(), 0);
    }
    EXPECT_EQ(dungeon["elements"][0]["wins"], 2);
    // The progress line ends with every play done.
    EXPECT_NE(ran.err.find("elements balance: 4/4 plays, 4 at once"), std::string::npos) << ran.err;
}

TEST(BalanceCommandTest, NamesThatMatchNothingAreOneLineAndNothingIsPlayed) {
    const struct {
        std::vector<std::string> dungeons;
        std::vector<std::string> elements;
        const char* line;
    } cases[] = {
        {{"Dungeon15"}, {}, "elements balance: no dungeon is called Dungeon15"},
        {{"0"}, {}, "elements balance: no dungeon is called 0"},
        {{}, {"Plasma"}, "elements balance: no element is called Plasma"},
        {{}, {"None"}, "elements balance: no element is called None"},
    };
    for (const auto& c : cases) {
        Balance::BalanceOptions options;
        options.dungeons = c.dungeons;
        options.elements = c.elements;
        const Ran ran = Balance(options);
        EXPECT_EQ(ran.code, 1) << c.line;
        EXPECT_EQ(ran.out, "") << c.line;
        // With a start of 0, rfind can match only at the very beginning, so the stream must open
        // with this line.
        EXPECT_EQ(ran.err.rfind(c.line, 0), 0u) << ran.err;
        EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
    }
}

} // namespace
