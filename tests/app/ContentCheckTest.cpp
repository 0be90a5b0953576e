#include "app/commands/ContentCheck.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// A copy of the shipped configuration with empty dungeon scenes, to break in one place at a time.
class ContentCheckTest : public ::testing::Test {
public:
    void SetUp() override {
        root = fs::temp_directory_path() / ("elements-check-" + std::to_string(::getpid()));
        fs::create_directories(root / "config");
        fs::create_directories(root / "scenes");
        std::ifstream in(std::string(ELEMENTS_SOURCE_DIR) + "/content/config/game.json");
        config = nlohmann::json::parse(in);
        for (const auto& dungeon : config["dungeons"]["dungeons"])
            std::ofstream(root / "scenes" / (dungeon["scene"].get<std::string>() + ".json"))
                << R"({"objects": []})";
    }
    void TearDown() override { fs::remove_all(root); }
    std::vector<std::string> Check(const std::function<void(nlohmann::json&)>& breakIt) {
        nlohmann::json copy = config;
        breakIt(copy);
        std::ofstream(root / "config/game.json") << copy.dump();
        return App::CheckContent(root);
    }
    nlohmann::json& ElementRow(nlohmann::json& c, const std::string& type) {
        for (auto& row : c["elements"]["elements"])
            if (row["type"] == type)
                return row;
        throw std::logic_error("no row " + type);
    }
    fs::path root;
    nlohmann::json config;
};

TEST_F(ContentCheckTest, TheShippedTablesPass) {
    EXPECT_EQ(Check([](nlohmann::json&) {}), std::vector<std::string>{});
}

TEST_F(ContentCheckTest, EachBreakGivesOneLineNamingTheFileAndThePlace) {
    struct Case {
        const char* what;
        std::function<void(ContentCheckTest&, nlohmann::json&)> breakIt;
        std::string line;
    } cases[] = {
        {"a missing dungeon scene",
         [](ContentCheckTest&, nlohmann::json& c) { c["dungeons"]["dungeons"][2]["scene"] = "Nowhere"; },
         "config/game.json: /dungeons/dungeons/2/scene: no scene named 'Nowhere'"},
        {"a reward without an element row",
         [](ContentCheckTest& t, nlohmann::json& c) {
             auto& rows = c["elements"]["elements"];
             rows.erase(std::remove_if(rows.begin(), rows.end(),
                                       [](const auto& r) { return r["type"] == "Rainbow"; }),
                        rows.end());
             c["dungeons"]["dungeons"][0]["elementRewards"].push_back({{"type", "Rainbow"}, {"count", 1}});
             (void)t;
         },
         "config/game.json: /dungeons/dungeons/0/elementRewards/1/type: names Rainbow, which has no row in "
         "the "
         "element table"},
        {"an empty level table",
         [](ContentCheckTest&, nlohmann::json& c) { c["levels"]["levels"] = nlohmann::json::array(); },
         "config/game.json: /levels/levels: the table needs at least one row"},
        {"a crafted element nobody can make",
         [](ContentCheckTest& t, nlohmann::json& c) {
             t.ElementRow(c, "Rainbow")["receipts"][0]["ingridients"][0]["type"] = "Rainbow";
         },
         "config/game.json: /elements/elements/13: Rainbow cannot be made from the starting cards and the "
         "rewards"},
    };
    for (auto& c : cases) {
        auto problems = Check([&](nlohmann::json& json) { c.breakIt(*this, json); });
        EXPECT_EQ(problems, std::vector<std::string>{c.line}) << c.what;
    }
}

} // namespace
