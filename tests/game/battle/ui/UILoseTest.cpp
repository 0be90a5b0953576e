#include "game/battle/ui/UILose.hpp"

#include "ScreenFixture.hpp"

#include <gtest/gtest.h>

using namespace BattleUiTests;
using Tessivar::Battle::UI::UILose;

namespace {

class UILoseTest : public ScreenTest, public ::testing::WithParamInterface<int> {
protected:
    UILoseTest() {
        battleMusic = &Music("BattleMusic", true);
        lose = &Screen<UILose>("Lose");
        button = &Make<Engine::Button>("Continue", &lose->Owner());
        SetRef(*lose, "continueBtn", *button);
        SetRef(*lose, "battleMusic", *battleMusic);
    }

    Engine::AudioSource* battleMusic = nullptr;
    UILose* lose = nullptr;
    Engine::Button* button = nullptr;
};

TEST_P(UILoseTest, StopsTheMusicReportsTheFailureAndSavesTheProfileUnchanged) {
    const int dungeon = GetParam();
    Profile().dungeon = dungeon;
    Profile().coins = 345;
    Profile().xp = 60;
    Frames(10);
    EXPECT_TRUE(battleMusic->IsPlaying());
    EXPECT_EQ(Saved(), nullptr) << "nothing before the screen shows";

    lose->Owner().SetActive(true);
    Frames(1);
    EXPECT_FALSE(battleMusic->IsPlaying());
    const std::string level = std::to_string(dungeon);
    const Sdk::Event failed = Sdk::ProgressionEvent{Sdk::ProgressionStatus::Fail, level};
    EXPECT_EQ(Sdk::Analytics::Events(), std::vector<Sdk::Event>{failed});
    EXPECT_EQ(EventLines(),
              std::vector<std::string>{R"({"category":"progression","status":"Fail","progression01":")" +
                                       level + "\"}"});
    EXPECT_EQ(ProviderLines(), std::vector<std::string>{"GAAnalyticsProvider: FailLevel()"});

    const auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->dungeon, dungeon) << "the player stays on the same dungeon";
    EXPECT_EQ(saved->coins, 345);
    EXPECT_EQ(saved->xp, 60);
    EXPECT_EQ(Cards(*saved, EElementType::Fire), 3);
    EXPECT_EQ(Cards(*saved, EElementType::Ice), 2);
    EXPECT_EQ(Profile().dungeon, dungeon);
    EXPECT_EQ(Profile().coins, 345);

    Frames(20);
    EXPECT_EQ(Sdk::Analytics::Events().size(), 1u) << "reported once";
}

INSTANTIATE_TEST_SUITE_P(Dungeons, UILoseTest, ::testing::Values(0, 2));

TEST_F(UILoseTest, AFailedSaveIsLoggedAndTheWayBackStillOpens) {
    ExpectErrorsWith("Saving the profile");
    // A folder where the save file should be: the write fails.
    std::filesystem::create_directories(Tessivar::Common::DependencyContainer::SaveFilePath());
    lose->Owner().SetActive(true);
    Frames(1);
    EXPECT_EQ(ErrorsWith("Saving the profile of Tessivar.Battle.UI.UILose on 'Lose' in scene 'Untitled' failed").size(), 1u);
    EXPECT_EQ(Sdk::Analytics::Events().size(), 1u);
    Click(*button);
    EXPECT_TRUE(RunUntilScene("Main"));
}

} // namespace
