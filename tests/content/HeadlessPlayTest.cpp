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

TEST_F(HeadlessPlayTest, FiveRoundTripsFromANewProfileWinEveryDungeonAndComeBackToTheFirst) {
    const Played played = Play(5, 3);
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_EQ(played.err, "");
    const auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    // Every dungeon's coins and xp, less the price of the tutorial's upgrade of Fire; after the last dungeon
    // the next one is the first again.
    EXPECT_EQ(saved->dungeon, 0);
    EXPECT_EQ(saved->coins, 100 + (100 + 150 + 200 + 260 + 330) - 150);
    EXPECT_EQ(saved->xp, 50 + 80 + 120 + 160 + 220);
    EXPECT_EQ(saved->tutorial, 3);
    EXPECT_EQ(saved->GetElement(EElementType::Fire)->level, 1);
}

} // namespace
