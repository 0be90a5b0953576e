#include "app/headless/PlayOptions.hpp"
#include "app/headless/RunHeadless.hpp"
#include "engine/system/Folders.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/data/SaveService.hpp"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

using Tessivar::Configs::EElementType;
using Tessivar::Profiles::PlayerProfile;

/// `elements play --headless` on the shipped content, into a fresh data folder.
class HeadlessPlayTest : public ::testing::Test {
protected:
    struct Played {
        int code = 0;
        std::string out;
        std::string err;
    };
    Played Play(int runs, uint32_t seed) {
        Headless::PlayOptions options;
        options.runs = runs;
        options.seed = seed;
        options.contentRoot = std::filesystem::path(ELEMENTS_SOURCE_DIR) / "content";
        std::ostringstream out, err;
        Played played;
        played.code = Headless::RunHeadless(options, out, err);
        played.out = out.str();
        played.err = err.str();
        return played;
    }
    std::shared_ptr<PlayerProfile> Saved() const {
        return Tessivar::Profiles::SaveService(Tessivar::Common::DependencyContainer::SaveFilePath())
            .Read()
            .profile;
    }
    static std::map<EElementType, std::pair<int, int>> Cards(const PlayerProfile& profile) {
        std::map<EElementType, std::pair<int, int>> cards; // count and level by element
        for (const auto& entry : profile.elements)
            cards[entry->type] = {entry->count, entry->level};
        return cards;
    }

    Engine::ScopedDataFolder data;
};

TEST_F(HeadlessPlayTest, ANewPlayerFollowsTutorialPhaseOneAndWinsTheFirstDungeon) {
    const Played played = Play(1, 1);
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_EQ(played.err, "");
    const auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    // Phase one made Water from one Fire and one Ice; the first dungeon paid 100 coins, 50 xp and 2 Fire.
    EXPECT_EQ(saved->dungeon, 1);
    EXPECT_EQ(saved->tutorial, 2);
    EXPECT_EQ(saved->coins, 100 + 100);
    EXPECT_EQ(saved->xp, 50);
    EXPECT_EQ(Cards(*saved), (std::map<EElementType, std::pair<int, int>>{{EElementType::Fire, {2 + 2, 0}},
                                                                          {EElementType::Ice, {1, 0}},
                                                                          {EElementType::Water, {1, 0}}}));
    EXPECT_NE(played.out.find("victory in Dungeon1"), std::string::npos) << played.out;
}

TEST_F(HeadlessPlayTest, FiveRoundTripsFromANewProfileWinTheFirstFiveDungeonsCraftingTheCountersTheyNeed) {
    const Played played = Play(5, 3);
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_EQ(played.err, "");
    const auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    // Every dungeon's coins and xp, less the price of the tutorial's upgrade of Fire.
    EXPECT_EQ(saved->dungeon, 5);
    EXPECT_EQ(saved->coins, 100 + (100 + 125 + 150 + 175 + 200) - 150);
    EXPECT_EQ(saved->xp, 50 + 60 + 70 + 80 + 90);
    EXPECT_EQ(saved->tutorial, 3);
    // No card held counters the Ice of the fourth dungeon nor the Lava of the fifth: the bot made Lava
    // from Fire and Soil, then Stone from that Lava and Water, each ingredient taken.
    EXPECT_NE(played.out.find("crafts Lava from Fire and Soil"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("Lava against Ice in Dungeon4 (dungeon 3): victory"), std::string::npos);
    EXPECT_NE(played.out.find("crafts Stone from Lava and Water"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("Stone against Lava in Dungeon5 (dungeon 4): victory"), std::string::npos);
    // Fire 3, Ice 2 to start; Water made of Fire and Ice; the dungeons paid Fire 2, Ice 1, Soil 1, Water 1,
    // Air 1, Water 1.
    EXPECT_EQ(Cards(*saved), (std::map<EElementType, std::pair<int, int>>{{EElementType::Fire, {3, 1}},
                                                                          {EElementType::Ice, {2, 0}},
                                                                          {EElementType::Water, {2, 0}},
                                                                          {EElementType::Soil, {0, 0}},
                                                                          {EElementType::Lava, {0, 0}},
                                                                          {EElementType::Air, {1, 0}},
                                                                          {EElementType::Stone, {1, 0}}}));
}

} // namespace
