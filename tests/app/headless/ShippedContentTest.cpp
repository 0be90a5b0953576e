#include "HeadlessFixture.hpp"
#include "app/headless/ElementNames.hpp"

#include <map>

namespace HeadlessTests {

namespace {

const std::filesystem::path ShippedContent = std::filesystem::path(ELEMENTS_SOURCE_DIR) / "content";

class ShippedContentTest : public HeadlessTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(ShippedContent / "scenes" / "Main.json"))
            GTEST_SKIP() << "the shipped content has no menu scene yet";
    }
};

TEST_F(ShippedContentTest, TheBotFollowsTheTutorialAndWinsTheFirstDungeonAndTheSaveHoldsItsRewards) {
    Headless::PlayOptions options;
    options.contentRoot = ShippedContent;
    const Played played = Play(options);
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_EQ(played.err, "") << "no engine error on the way";
    EXPECT_EQ(played.Lines().back(), "played 1 round trip: 1 victory, 0 defeats; 0 engine errors");
    EXPECT_EQ(played.LinesWith("] tutorial step ").size(), 10u);

    // What the profile must hold: the starting cards, the tutorial's experiment (Water from Fire and Ice),
    // and the first dungeon's rewards.
    std::ifstream file(ShippedContent / "config" / "game.json");
    const nlohmann::json config = nlohmann::json::parse(file);
    std::map<Tessivar::Configs::EElementType, int> cards;
    for (const auto& row : config["elements"]["elements"])
        if (row.value("startedCount", 0) > 0)
            cards[*Headless::ParseElement(row["type"].get<std::string>())] += row["startedCount"].get<int>();
    using Tessivar::Configs::EElementType;
    cards[EElementType::Fire] -= 1;
    cards[EElementType::Ice] -= 1;
    cards[EElementType::Water] += 1;
    const nlohmann::json& first = config["dungeons"]["dungeons"][0];
    for (const auto& reward : first["elementRewards"])
        cards[*Headless::ParseElement(reward["type"].get<std::string>())] += reward["count"].get<int>();

    const auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->dungeon, 1);
    EXPECT_EQ(saved->tutorial, 2);
    EXPECT_EQ(saved->coins, config.value("startedCoins", 100) + first["coinsReward"].get<int>());
    EXPECT_EQ(saved->xp, first["xpReward"].get<int>());
    for (const auto& [type, count] : cards)
        EXPECT_EQ(saved->GetElement(type)->count, count) << static_cast<int>(type);
    EXPECT_NE(played.LinesWith("victory in " + first["scene"].get<std::string>()).size(), 0u);
}

} // namespace

} // namespace HeadlessTests
