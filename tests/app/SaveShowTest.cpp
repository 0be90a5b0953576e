#include "app/commands/SaveShow.hpp"

#include "engine/system/AtomicFile.hpp"
#include "engine/system/Folders.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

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

} // namespace
