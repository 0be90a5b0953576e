#include "game/battle/ui/UIVictory.hpp"

#include "ScreenFixture.hpp"
#include "action/managers/GUIManager.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiFocus.hpp"
#include "engine/ui/UiInput.hpp"

#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace BattleUiTests;
using Tessivar::Battle::UI::UIVictory;

namespace {

/// The victory screen as a dungeon authors it: inactive until the GUI manager shows it as its win
/// screen, with its labels, its button, the two musics and two confetti effects.
class UIVictoryTest : public ScreenTest {
public:
    using ScreenTest::container;
    using ScreenTest::Profile;
    using ScreenTest::Set;
    using ScreenTest::world;

    UIVictoryTest() {
        battleMusic = &Music("BattleMusic", true);
        winMusic = &Music("WinMusic", false);
        victory = &Screen<UIVictory>("Victory");
        Engine::GameObject& screen = victory->Owner();
        icon = &Make<Engine::Image>("RewardIcon", &screen);
        count = &Make<Engine::TextLabel>("RewardCount", &screen);
        coins = &Make<Engine::TextLabel>("Coins", &screen);
        xp = &Make<Engine::TextLabel>("Xp", &screen);
        button = &Make<Engine::Button>("Continue", &screen);
        for (const char* name : {"ConfettiLeft", "ConfettiRight"}) {
            auto& effect = Make<Engine::ParticleSystem>(name, &screen);
            effect.playOnEnable = false;
            effect.duration = 3;
            confetti.push_back(&effect);
        }
        SetRef(*victory, "rewardIcon", *icon);
        SetRef(*victory, "rewardCount", *count);
        SetRef(*victory, "coins", *coins);
        SetRef(*victory, "xp", *xp);
        SetRef(*victory, "continueBtn", *button);
        SetRef(*victory, "battleMusic", *battleMusic);
        SetRef(*victory, "winMusic", *winMusic);
        Set(*victory, "confetti", std::vector<Engine::Ref<Engine::ParticleSystem>>{confetti[0], confetti[1]});
        gui = &Make<TopDown::GUIManager>("GUI");
        gui->screens = {{TopDown::GUIManager::WinScreen, &screen}};
    }

    /// The finish's call: the win screen shows, and its work happens on its first frame.
    void Win() {
        gui->Show(TopDown::GUIManager::WinScreen);
        Frames(1);
    }

    UIVictory* victory = nullptr;
    Engine::AudioSource* battleMusic = nullptr;
    Engine::AudioSource* winMusic = nullptr;
    Engine::Image* icon = nullptr;
    Engine::TextLabel* count = nullptr;
    Engine::TextLabel* coins = nullptr;
    Engine::TextLabel* xp = nullptr;
    Engine::Button* button = nullptr;
    std::vector<Engine::ParticleSystem*> confetti;
    TopDown::GUIManager* gui = nullptr;
};

struct VictoryCase {
    const char* name;
    int dungeon;
    int nextDungeon;
    std::string coinsText;
    std::string xpText;
    std::string icon;
    std::string countText;
    int fire, ice, sand; // cards after the victory (the new profile holds 3 Fire and 2 Ice)
    int coins, xp;       // after the victory, from 100 coins and 0 xp
};

void PrintTo(const VictoryCase& c, std::ostream* out) {
    *out << c.name;
}

class VictoryRewards : public UIVictoryTest, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(VictoryRewards, ShowPayReportAdvanceAndSave) {
    const VictoryCase& c = GetParam();
    Profile().dungeon = c.dungeon;
    Frames(20);
    EXPECT_EQ(Sdk::Analytics::Events().size(), 0u) << "nothing happens while the screen is hidden";
    EXPECT_EQ(Saved(), nullptr);

    Win();
    // The balances count up from before the victory, the rewards beside them.
    EXPECT_EQ(coins->Text(), "100 (+" + c.coinsText + ")");
    EXPECT_EQ(xp->Text(), "0 (+" + c.xpText + ")");
    EXPECT_EQ(icon->Sprite(), c.icon) << "the first card reward's element";
    EXPECT_EQ(count->Text(), c.countText);

    EXPECT_EQ(Cards(Profile(), EElementType::Fire), c.fire);
    EXPECT_EQ(Cards(Profile(), EElementType::Ice), c.ice);
    EXPECT_EQ(Cards(Profile(), EElementType::Sand), c.sand);
    EXPECT_EQ(Profile().coins, c.coins);
    EXPECT_EQ(Profile().xp, c.xp);
    EXPECT_EQ(Profile().dungeon, c.nextDungeon);
    EXPECT_EQ(Profile().accountLevel, 0) << "xp never raises the account level";

    const std::string level = std::to_string(c.dungeon);
    const Sdk::Event completed = Sdk::ProgressionEvent{Sdk::ProgressionStatus::Complete, level};
    EXPECT_EQ(Sdk::Analytics::Events(), std::vector<Sdk::Event>{completed}) << "with the index just won";
    EXPECT_EQ(EventLines(), std::vector<std::string>{R"({"category":"progression","status":"Complete",)"
                                                     R"("progression01":")" +
                                                     level + R"("})"});
    EXPECT_EQ(ProviderLines(), std::vector<std::string>{"GAAnalyticsProvider: CompleteLevel()"});

    EXPECT_FALSE(battleMusic->IsPlaying());
    EXPECT_TRUE(winMusic->IsPlaying());
    for (const Engine::ParticleSystem* effect : confetti)
        EXPECT_TRUE(effect->IsPlaying()) << effect->Owner().name;

    const auto saved = Saved();
    ASSERT_NE(saved, nullptr) << "the victory saves before the player presses anything";
    EXPECT_EQ(saved->dungeon, c.nextDungeon);
    EXPECT_EQ(saved->coins, c.coins);
    EXPECT_EQ(saved->xp, c.xp);
    EXPECT_EQ(Cards(*saved, EElementType::Fire), c.fire);
    EXPECT_EQ(Cards(*saved, EElementType::Ice), c.ice);
    EXPECT_EQ(Cards(*saved, EElementType::Sand), c.sand);

    Frames(30);
    EXPECT_EQ(Profile().dungeon, c.nextDungeon) << "paid once";
    EXPECT_EQ(Sdk::Analytics::Events().size(), 1u);
    Frames(static_cast<int>(UIVictory::CountSeconds / Tick));
    EXPECT_EQ(coins->Text(), std::to_string(c.coins) + " (+" + c.coinsText + ")");
    EXPECT_EQ(xp->Text(), std::to_string(c.xp) + " (+" + c.xpText + ")");
}

struct CountCase {
    const char* name;
    std::function<void(UIVictoryTest&)> hurry; // none: the count takes its time
};

void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

class VictoryCount : public UIVictoryTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(VictoryCount, TheBalanceCountsUpToWhatWasSavedOrAtOnceOnATapOrAKey) {
    const CountCase& c = GetParam();
    Make<Engine::EventSystem>("Events");
    Win();
    ASSERT_TRUE(victory->Counting());
    const auto shown = [&] {
        return std::stoi(coins->Text());
    };
    const int frames = static_cast<int>(std::ceil(UIVictory::CountSeconds / Tick));
    Frames(frames / 2);
    EXPECT_GT(shown(), 100) << "on its way";
    EXPECT_LT(shown(), 220);
    EXPECT_EQ(std::stoi(xp->Text()), 15) << "half of the 30 xp, half of the time";
    if (c.hurry) {
        c.hurry(*this);
        Frames(1);
        EXPECT_EQ(coins->Text(), "220 (+120)") << "hurried to its end";
        EXPECT_EQ(xp->Text(), "30 (+30)");
        EXPECT_FALSE(victory->Counting());
    } else {
        int last = shown();
        for (int frame = frames / 2; frame < frames; ++frame) {
            Frames(1);
            EXPECT_GE(shown(), last) << "only ever up";
            last = shown();
        }
        EXPECT_EQ(coins->Text(), "220 (+120)");
        EXPECT_EQ(xp->Text(), "30 (+30)");
        EXPECT_FALSE(victory->Counting());
    }
    EXPECT_EQ(Profile().coins, 220) << "the profile was paid at once";
    ASSERT_NE(Saved(), nullptr);
    EXPECT_EQ(Saved()->coins, 220);
    EXPECT_EQ(Saved()->xp, 30);
    Frames(30);
    EXPECT_EQ(coins->Text(), "220 (+120)") << "and stays";
    Click(*button);
    EXPECT_TRUE(RunUntilScene("LoadingScreen")) << "the way back works as ever";
}

INSTANTIATE_TEST_SUITE_P(Ways, VictoryCount,
                         ::testing::Values(CountCase{"TakingItsTime", nullptr},
                                           CountCase{"ATapAnywhere",
                                                     [](UIVictoryTest& test) {
                                                         auto& input = test.world.Service<Engine::UiInput>();
                                                         input.PointerDown({5, 5});
                                                         input.PointerUp({5, 5});
                                                     }},
                                           CountCase{"AKey",
                                                     [](UIVictoryTest& test) {
                                                         test.world.Service<Engine::UiFocus>().Next(1);
                                                     }}),
                         [](const auto& named) { return std::string(named.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Dungeons, VictoryRewards,
    ::testing::Values(VictoryCase{"FirstOfThree", 0, 1, "120", "30", "icon_fire", "2", 5, 3, 0, 220, 30},
                      VictoryCase{"Middle", 1, 2, "200", "45", "icon_ice", "3", 3, 5, 0, 300, 45},
                      // Sand has no row in the element table: the default row, without a picture.
                      VictoryCase{"LastWrapsToTheFirst", 2, 0, "75", "10", "", "1", 3, 2, 1, 175, 10}),
    [](const auto& named) { return std::string(named.param.name); });

TEST_F(UIVictoryTest, CoinsAndXpStopAtTheLargestCount) {
    Profile().coins = INT_MAX - 100;
    Profile().xp = INT_MAX - 10;
    Win();
    EXPECT_EQ(Profile().coins, INT_MAX);
    EXPECT_EQ(Profile().xp, INT_MAX);
    ASSERT_NE(Saved(), nullptr);
    EXPECT_EQ(Saved()->coins, INT_MAX);
}

struct MistakeCase {
    const char* name;
    std::function<void(UIVictoryTest&)> spoil;
    const char* error;
    bool buttonWired = true;
};

void PrintTo(const MistakeCase& c, std::ostream* out) {
    *out << c.name;
}

class VictoryMistakes : public UIVictoryTest, public ::testing::WithParamInterface<MistakeCase> {};

TEST_P(VictoryMistakes, AreLoggedAndTheRewardsAreStillPaidAndSaved) {
    const MistakeCase& c = GetParam();
    ExpectErrorsWith(c.error);
    c.spoil(*this);
    Win();
    EXPECT_EQ(ErrorsWith(c.error).size(), 1u);
    EXPECT_EQ(Profile().coins, 220);
    EXPECT_EQ(Profile().xp, 30);
    EXPECT_EQ(Cards(Profile(), EElementType::Ice), 3);
    EXPECT_EQ(Profile().dungeon, 1);
    EXPECT_EQ(Sdk::Analytics::Events().size(), 1u);
    ASSERT_NE(Saved(), nullptr);
    EXPECT_EQ(Saved()->dungeon, 1);
    EXPECT_EQ(coins->Text(), "100 (+120)");
    for (const Engine::ParticleSystem* effect : confetti)
        EXPECT_TRUE(effect->IsPlaying()) << "the other effects still play";
    if (c.buttonWired) {
        Click(*button);
        EXPECT_TRUE(RunUntilScene("LoadingScreen"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Authoring, VictoryMistakes,
    ::testing::Values(MistakeCase{"NoBattleMusic",
                                  [](UIVictoryTest& test) {
                                      test.Set(*test.victory, "battleMusic",
                                               Engine::Ref<Engine::AudioSource>());
                                  },
                                  "Engine::AudioSource was never set"},
                      MistakeCase{"NoRewardIcon",
                                  [](UIVictoryTest& test) {
                                      test.Set(*test.victory, "rewardIcon", Engine::Ref<Engine::Image>());
                                  },
                                  "Engine::Image was never set"},
                      MistakeCase{"AConfettiEffectGone",
                                  [](UIVictoryTest& test) {
                                      test.world.DestroyNow(test.confetti[0]->Owner());
                                      test.confetti.erase(test.confetti.begin());
                                  },
                                  "points at a destroyed object"},
                      MistakeCase{"NoContinueButton",
                                  [](UIVictoryTest& test) {
                                      test.Set(*test.victory, "continueBtn", Engine::Ref<Engine::Button>());
                                  },
                                  "Engine::Button was never set", false},
                      MistakeCase{"ADungeonWithoutCardReward",
                                  [](UIVictoryTest& test) {
                                      // The cave as above, but its card rewards left out of the authored row.
                                      auto config = ScreenConfig();
                                      auto rows = config.Dungeons().Dungeons();
                                      rows[0] = Tessivar::Configs::ConfigDungeons::Dungeon(
                                          {.scene = "Cave", .coinsReward = 120, .xpReward = 30});
                                      test.container->Config = std::make_shared<const ConfigData>(ConfigData(
                                          {.elements = config.Elements(),
                                           .levels = config.Levels(),
                                           .accountLevels = config.AccountLevels(),
                                           .dungeons = Tessivar::Configs::ConfigDungeons(std::move(rows))}));
                                      // Nothing of the card reward is paid then: the Ice count the checks
                                      // expect.
                                      test.Profile().AddElement(EElementType::Ice, 1);
                                  },
                                  "The dungeon 'Cave' has no element reward to show"}),
    [](const auto& named) { return std::string(named.param.name); });

TEST_F(UIVictoryTest, ADungeonOutsideTheTablePaysNothingButStillLeadsBack) {
    ExpectErrorsWith("is not a row of the dungeon table");
    Profile().dungeon = 3;
    Win();
    EXPECT_EQ(ErrorsWith("The profile's dungeon 3 is not a row of the dungeon table (3 rows)").size(), 1u);
    EXPECT_EQ(Profile().dungeon, 3);
    EXPECT_EQ(Profile().coins, 100);
    EXPECT_EQ(Sdk::Analytics::Events().size(), 0u);
    EXPECT_TRUE(winMusic->IsPlaying());
    Click(*button);
    EXPECT_TRUE(RunUntilScene("Main"));
}

} // namespace
