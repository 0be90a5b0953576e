#include "game/menu/UIMainMenu.hpp"

#include "MainSceneFixture.hpp"
#include "game/battle/CharacterElementalType.hpp"
#include "game/menu/TSDrag.hpp"

#include <optional>

using namespace Engine;
using namespace MenuTests;

namespace {

class UIMainMenuTest : public MainSceneFixture {
protected:
    /// The scene objects of the hero's skin material, by name ("HeroFire", ...).
    std::string HeroSkin() {
        const MaterialRef& material = Get<SkinnedMeshRenderer>("Hero/Skin").SharedMaterial();
        return material ? material->name : "none";
    }
    bool TargetEffectsOn() { return Shown("Effects/TargetGlow") && Shown("Effects/TargetRing"); }
    bool TargetEffectsOff() { return !Shown("Effects/TargetGlow") && !Shown("Effects/TargetRing"); }
};

TEST_F(UIMainMenuTest, TheHeaderShowsTheAccountLevelCountingFromOneAndTheCurrentDungeonsEnemy) {
    struct Case {
        int accountLevel;
        int dungeon;
        const char* level;
        const char* enemyIcon;
    } cases[] = {
        {0, 0, "Lv.1", "icon_water"},
        {4, 1, "Lv.5", "icon_ice"},
    };
    Own(EElementType::Fire, 0, 1);
    for (const Case& c : cases) {
        Profile().accountLevel = c.accountLevel;
        Profile().dungeon = c.dungeon;
        Open();
        EXPECT_EQ(Text("Canvas/AccountLevel"), c.level);
        EXPECT_EQ(Get<Image>("Canvas/NextEnemy").Sprite(), c.enemyIcon);
    }
}

TEST_F(UIMainMenuTest, ADungeonOutsideTheTableCostsOnlyTheEnemyIconAndIsReported) {
    Own(EElementType::Fire, 0, 1);
    Profile().dungeon = 2;
    Open();
    EXPECT_EQ(Get<Image>("Canvas/NextEnemy").Sprite(), "");
    EXPECT_EQ(CardElements(), std::vector{EElementType::Fire});
    EXPECT_EQ(Text("Canvas/AccountLevel"), "Lv.1");
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"The current dungeon 2 is not in the dungeon table"});
}

TEST_F(UIMainMenuTest, TheCoinsFollowTheProfileFrameByFrame) {
    Own(EElementType::Fire, 0, 1);
    Profile().coins = 250;
    Open();
    EXPECT_EQ(Text("Canvas/Coins"), "250");
    Profile().coins = 1'000'007;
    Frame();
    EXPECT_EQ(Text("Canvas/Coins"), "1000007");
}

TEST_F(UIMainMenuTest, TheCardsFollowTheProfilesOrderAndLeaveOutElementsWithoutCards) {
    Own(EElementType::Ice, 0, 2);
    Own(EElementType::Fire, 1, 0);
    Own(EElementType::Water, 2, 1);
    Own(EElementType::Lava, 3, -1);
    Own(EElementType::Air, 0, 3);
    Open();
    EXPECT_EQ(CardElements(), (std::vector{EElementType::Ice, EElementType::Water, EElementType::Air}));
    std::vector<std::string> labels;
    for (UIElementItem* card : Cards()) {
        EXPECT_EQ(card->Owner().Parent(), &Find("Canvas/Cards"));
        EXPECT_TRUE(card->Available());
        labels.push_back(
            card->Owner().FindChild("Body")->FindChild("Level")->GetComponent<TextLabel>()->Text());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Lv.1", "Lv.3", "Lv.1"}));
    EXPECT_EQ(CardAt(EElementType::Ice), (Vector2{-300, -600}));
    EXPECT_EQ(CardAt(EElementType::Air), (Vector2{140, -600}));
    EXPECT_FALSE(Shown("Canvas/HelpResult")) << "someone with cards is not offered help";
}

TEST_F(UIMainMenuTest, TheCardsAreLaidOutFourToARowAndCloseUpWhenOneGoes) {
    for (EElementType type :
         {EElementType::Fire, EElementType::Ice, EElementType::Air, EElementType::Water, EElementType::Lava})
        Own(type, 0, 1);
    Open();
    EXPECT_EQ(CardAt(EElementType::Water), (Vector2{360, -600}));
    EXPECT_EQ(CardAt(EElementType::Lava), (Vector2{-300, -880}));
    Profile().GetElement(EElementType::Ice)->count = 0;
    Tap(LaboratoryButton);
    Tap(LaboratoryCloseButton); // rebuilds the cards
    EXPECT_EQ(CardAt(EElementType::Air), (Vector2{-80, -600}));
    EXPECT_EQ(CardAt(EElementType::Lava), (Vector2{360, -600}));
}

TEST_F(UIMainMenuTest, AProfileWithoutCardsAsksForHelpAtOnceWhichComesOnlyFiveMinutesAfterTheLast) {
    struct Case {
        double minutesSinceHelp;
        bool granted;
    } cases[] = {{4, false}, {5, true}, {6, true}};
    for (const Case& c : cases) {
        container->PlayerProfile = std::make_shared<PlayerProfile>();
        Own(EElementType::Fire, 0, 0);
        const DateTime before = clock.Now() - TimeSpan::FromMinutes(c.minutesSinceHelp);
        Profile().helpTime = before;
        Open();
        EXPECT_TRUE(Cards().empty()) << c.minutesSinceHelp;
        EXPECT_EQ(Shown("Canvas/HelpResult"), c.granted) << c.minutesSinceHelp;
        EXPECT_EQ(Profile().helpTime, c.granted ? clock.Now() : before) << c.minutesSinceHelp;
        Run(0.7f);
        const std::vector<EElementType> cards = CardElements();
        if (!c.granted) {
            EXPECT_TRUE(cards.empty()) << c.minutesSinceHelp;
            continue;
        }
        ASSERT_EQ(cards.size(), 1u) << c.minutesSinceHelp;
        // The base elements are the rows with starting cards: Fire and Ice.
        EXPECT_TRUE(cards[0] == EElementType::Fire || cards[0] == EElementType::Ice);
        EXPECT_EQ(Profile().GetElement(cards[0])->count, 1);
        EXPECT_FALSE(Shown("Canvas/HelpResult"));
    }
    EXPECT_EQ(Saved(), nullptr) << "help does not save";
}

TEST_F(UIMainMenuTest, TheHelpTimerShowsTheMinutesAndSecondsLeftAndHidesPastFiveMinutes) {
    struct Case {
        TimeSpan elapsed;
        const char* text; // null: the backdrop is hidden
    } cases[] = {
        {TimeSpan::FromSeconds(270), "00:30"},
        {TimeSpan(), "05:00"},
        {TimeSpan::FromSeconds(1), "04:59"},
        {TimeSpan::FromSeconds(0.5), "04:59"},
        {TimeSpan::FromSeconds(299.5), "00:00"},
        {TimeSpan::FromMinutes(5), "00:00"}, // help is due already, the timer still shows
        {TimeSpan::FromMinutes(5) + TimeSpan::FromTicks(1), nullptr},
        {TimeSpan::FromMinutes(6), nullptr},
    };
    Own(EElementType::Fire, 0, 1);
    Open();
    for (const Case& c : cases) {
        Profile().helpTime = clock.Now() - c.elapsed;
        Frame();
        const double seconds = c.elapsed.TotalSeconds();
        EXPECT_EQ(Shown("Canvas/Timer"), c.text != nullptr) << seconds;
        if (c.text) {
            EXPECT_EQ(Text("Canvas/Timer/TimeToHelp"), c.text) << seconds;
        }
    }
}

TEST_F(UIMainMenuTest, ATapOpensTheUpgradePanelAndAnUpgradeRebuildsTheCardsWithTheNewLevel) {
    Own(EElementType::Ice, 0, 1);
    Own(EElementType::Fire, 0, 7);
    Profile().coins = 100;
    Open();
    UIElementItem* before = Cards()[1];
    Tap(CardAt(EElementType::Fire));
    ASSERT_TRUE(Shown("Canvas/UpgradePanel"));
    EXPECT_EQ(Text("Canvas/UpgradePanel/Title"), "Fire");
    Tap(PanelUpgradeButton);
    EXPECT_EQ(Profile().GetElement(EElementType::Fire)->level, 1);
    EXPECT_EQ(CardElements(), (std::vector{EElementType::Ice, EElementType::Fire}));
    UIElementItem* after = Cards()[1];
    EXPECT_NE(after, before) << "the cards were made anew";
    EXPECT_EQ(after->Owner().FindChild("Body")->FindChild("Level")->GetComponent<TextLabel>()->Text(),
              "Lv.2");
    Frame();
    EXPECT_EQ(Find("Canvas/Cards").ChildCount(), 2u) << "the old cards are gone";
}

TEST_F(UIMainMenuTest, TheTutorialsCardsAreReadiedAsWaterAndFireAndWiredLikeTheMenusOwn) {
    Own(EElementType::Water, 2, 1);
    Open();
    auto& water = Get<UIElementItem>("TutorialCanvas/YourHaveWater/WaterCard");
    auto& fire = Get<UIElementItem>("TutorialCanvas/ReceivedFire/FireCard");
    EXPECT_EQ(water.Element(), EElementType::Water);
    EXPECT_EQ(fire.Element(), EElementType::Fire);
    EXPECT_EQ(Text("TutorialCanvas/YourHaveWater/WaterCard/Body/Level"), "Lv.3");
    Find("TutorialCanvas/YourHaveWater").SetActive(true);
    Tap({0, 650});
    ASSERT_TRUE(Shown("Canvas/UpgradePanel"));
    EXPECT_EQ(Text("Canvas/UpgradePanel/Title"), "Water");
    Find("Canvas/UpgradePanel").SetActive(false);
    Find("TutorialCanvas/YourHaveWater").SetActive(false);
    Find("TutorialCanvas/ReceivedFire").SetActive(true);
    Drag({0, 650}, {{0, 620}, {0, 400}});
    EXPECT_EQ(container->ElementalType, EElementType::Fire) << "dropped on the hero, it merges";
}

TEST_F(UIMainMenuTest, DraggingACardOverTheHeroAndBackPlaysGangnamThenIdleAndSwitchesTheTargetEffects) {
    Own(EElementType::Ice, 0, 1);
    Open();
    const Vector2 card = CardAt(EElementType::Ice);
    input.PointerDown(ToScreen(card));
    Frame();
    input.PointerMove(ToScreen({card.x, card.y + 40}));
    Frame();
    EXPECT_TRUE(TargetEffectsOff());
    input.PointerMove(ToScreen(OverHero));
    Frame();
    EXPECT_EQ(Hero().CurrentState(), "gangnam");
    EXPECT_TRUE(TargetEffectsOn());
    input.PointerMove(ToScreen({OverHero.x, -200}));
    Frame();
    EXPECT_EQ(Hero().CurrentState(), "idle");
    EXPECT_TRUE(TargetEffectsOff());
    input.PointerUp(ToScreen({OverHero.x, -200}));
    Frame();
    EXPECT_EQ(HeroStates(), (std::vector<std::string>{"gangnam", "idle"}));
    for (const auto& change : Hero().StateHistory()) {
        EXPECT_EQ(change.cause, StateChangeCause::CrossFade);
        EXPECT_FLOAT_EQ(change.normalisedDuration, 0.01f);
    }
    EXPECT_EQ(container->ElementalType, EElementType::Air) << "released away from the hero: no merge";
    EXPECT_TRUE(InputOn());
}

TEST_F(UIMainMenuTest, ADropOnTheHeroRaisesOnMergeOnceBeforeTheElementIsStored) {
    Own(EElementType::Fire, 0, 1);
    Own(EElementType::Ice, 0, 1);
    Open();
    std::vector<EElementType> storedWhenRaised;
    const Engine::Connection heardOnMerge = Menu().OnMerge += [&] {
        storedWhenRaised.push_back(container->ElementalType);
    };
    Drag(CardAt(EElementType::Ice), {{-80, -560}, OverHero});
    EXPECT_EQ(storedWhenRaised, std::vector{EElementType::Air});
    EXPECT_EQ(container->ElementalType, EElementType::Ice);
    EXPECT_EQ(Get<Tessivar::Battle::CharacterElementalType>("Hero").Type, EElementType::Ice);
    EXPECT_FALSE(InputOn());
    // A second card dropped meanwhile never reaches the hero: input is off.
    Drag(CardAt(EElementType::Fire), {{-300, -560}, OverHero});
    Run(1);
    EXPECT_EQ(storedWhenRaised.size(), 1u);
    EXPECT_EQ(container->ElementalType, EElementType::Ice);
}

TEST_F(UIMainMenuTest,
       TheMergeShowTakesFourSecondsThenSavesAndLoadsTheCurrentDungeonThroughTheLoadingScreen) {
    Own(EElementType::Water, 0, 1);
    Profile().dungeon = 1;
    Profile().coins = 42;
    Open();
    EXPECT_EQ(HeroSkin(), "HeroFire") << "the hero starts in its authored element's look";
    const Vector2 card = CardAt(EElementType::Water);
    input.PointerDown(ToScreen(card));
    Frame();
    input.PointerMove(ToScreen({card.x, card.y + 40}));
    Frame();
    input.PointerMove(ToScreen(OverHero));
    Frame();
    ASSERT_TRUE(TargetEffectsOn());
    input.PointerUp(ToScreen(OverHero));
    Frame();
    const double mark = Now();

    struct Check {
        double at;
        const char* state;
        bool premerge;
        bool merge;
        const char* skin;
        bool saved;
    } checks[] = {
        {0, "merge", true, false, "HeroFire", false},     {1.95, "merge", true, false, "HeroFire", false},
        {2.05, "merge", false, true, "HeroWater", false}, {2.95, "merge", false, true, "HeroWater", false},
        {3.05, "start", false, true, "HeroWater", false}, {3.95, "start", false, true, "HeroWater", false},
    };
    for (const Check& c : checks) {
        RunUntil(mark, c.at);
        EXPECT_EQ(Hero().CurrentState(), c.state) << c.at;
        EXPECT_EQ(Shown("Effects/Premerge"), c.premerge) << c.at;
        EXPECT_EQ(Shown("Effects/MergeFlash") && Shown("Effects/MergeRing"), c.merge) << c.at;
        EXPECT_EQ(HeroSkin(), c.skin) << c.at;
        EXPECT_TRUE(TargetEffectsOff()) << c.at;
        EXPECT_FALSE(InputOn()) << c.at;
        EXPECT_EQ(Saved() != nullptr, c.saved) << c.at;
        EXPECT_EQ(world.ActiveScene().Name(), "Main") << c.at;
    }
    EXPECT_EQ(Get<AudioSource>("MergeSound").PlayCount(), 1);
    EXPECT_EQ(HeroStates(), (std::vector<std::string>{"gangnam", "merge", "start"}));

    RunUntil(mark, 4.0);
    const auto saved = Saved();
    ASSERT_NE(saved, nullptr) << "saved at 4 s";
    EXPECT_EQ(saved->coins, 42);
    EXPECT_EQ(saved->GetElement(EElementType::Water)->count, 1);
    EXPECT_EQ(Loader().TargetScene(), "Dungeon2");
    EXPECT_EQ(world.ActiveScene().Name(), "LoadingScreen") << "the loading screen comes first";
    Run(0.6f);
    EXPECT_EQ(world.ActiveScene().Name(), "Dungeon2");
    EXPECT_NE(world.ActiveScene().FindRoot("Dungeon2Root"), nullptr);
    EXPECT_EQ(container->ElementalType, EElementType::Water) << "the equipped element crosses the load";
}

TEST_F(UIMainMenuTest, AFailedSaveIsLoggedAndTheMergeStillLeavesForTheDungeon) {
    // A folder where the save file belongs: the write cannot replace it.
    std::filesystem::create_directories(Tessivar::Common::DependencyContainer::SaveFilePath());
    Own(EElementType::Ice, 0, 1);
    Open();
    Drag(CardAt(EElementType::Ice), {{-300, -560}, OverHero});
    Run(4.6f);
    EXPECT_EQ(world.ActiveScene().Name(), "Dungeon1");
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("The profile could not be saved: ", 0), 0u) << errors[0];
    log.Clear();
}

TEST_F(UIMainMenuTest, ADungeonThatCannotBeLoadedLeadsBackToTheMenuWithTheCardAndTheSaveAsBefore) {
    // The first dungeon's scene is in neither the content nor the scenes made in code.
    const auto& config = *container->Config;
    container->Config = std::make_shared<const ConfigData>(ConfigData::Def{
        .elements = config.Elements(),
        .levels = config.Levels(),
        .dungeons = Tessivar::Configs::ConfigDungeons({Tessivar::Configs::ConfigDungeons::Dungeon(
            {.scene = "Dungeon9", .enemyType = EElementType::Water})})});
    Own(EElementType::Ice, 0, 1);
    Profile().coins = 42;
    Open();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        Drag(CardAt(EElementType::Ice), {{-300, -560}, OverHero});
        Run(4.6f);
        EXPECT_EQ(world.ActiveScene().Name(), "Main") << attempt;
        EXPECT_EQ(Loader().Phase(), TopDown::LoadPhase::Idle) << attempt;
        EXPECT_TRUE(InputOn()) << attempt;
        EXPECT_EQ(CardElements(), std::vector<EElementType>{EElementType::Ice}) << "the card is kept";
        EXPECT_EQ(Profile().GetElement(EElementType::Ice)->count, 1) << attempt;
        const auto saved = Saved();
        ASSERT_NE(saved, nullptr) << attempt;
        EXPECT_EQ(saved->coins, 42) << attempt;
        EXPECT_EQ(saved->GetElement(EElementType::Ice)->count, 1) << attempt;
        const std::vector<std::string> errors = log.Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << "once per try";
        EXPECT_EQ(errors[0].rfind("Loading the scene 'Dungeon9' failed: ", 0), 0u) << errors[0];
        log.Clear();
    }
}

TEST_F(UIMainMenuTest, ADropWithTheSavedDungeonPastTheTableStillEntersAFightTheFirstDungeon) {
    // As after a content update that dropped a dungeon, and no repair of the save.
    Own(EElementType::Ice, 0, 1);
    Profile().dungeon = 5;
    Open();
    Drag(CardAt(EElementType::Ice), {{-300, -560}, OverHero});
    Run(4.6f);
    EXPECT_EQ(world.ActiveScene().Name(), "Dungeon1");
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"The current dungeon 5 is not in the dungeon table",
                                        "The current dungeon 5 is not in the dungeon table; the first "
                                        "dungeon is entered"}));
}

TEST_F(UIMainMenuTest, AMergeShowThatBreaksIsLoggedOnceAndGivesTheMenuItsInputBack) {
    Own(EElementType::Ice, 0, 1);
    Open();
    // No dungeon at all to go to: the show cannot end in a fight.
    container->Config =
        std::make_shared<const Tessivar::Configs::ConfigData>(Tessivar::Configs::ConfigData::Def{
            .elements = container->Config->Elements(), .levels = container->Config->Levels()});
    Drag(CardAt(EElementType::Ice), {{-300, -560}, OverHero});
    EXPECT_FALSE(InputOn());
    Run(4.6f);
    EXPECT_EQ(world.ActiveScene().Name(), "Main");
    EXPECT_TRUE(InputOn());
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("The dungeon table is empty"), std::string::npos) << errors[0];
    log.Clear();
}

TEST_F(UIMainMenuTest, AFailedSaveAtAnUpgradeIsLoggedAndTheCardsAreStillRebuilt) {
    std::filesystem::create_directories(Tessivar::Common::DependencyContainer::SaveFilePath());
    Own(EElementType::Fire, 0, 7);
    Profile().coins = 100;
    Open();
    Tap(CardAt(EElementType::Fire));
    Tap(PanelUpgradeButton);
    EXPECT_EQ(Cards().at(0)->Owner().FindChild("Body")->FindChild("Level")->GetComponent<TextLabel>()->Text(),
              "Lv.2");
    EXPECT_EQ(CardElements(), std::vector{EElementType::Fire}) << "the upgraded element keeps its card";
    EXPECT_TRUE(InputOn());
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("The profile could not be saved: ", 0), 0u) << errors[0];
    log.Clear();
}

TEST_F(UIMainMenuTest, AHelpTimeInTheFutureCountsAsNow) {
    // The clock or the time zone moved back an hour since the last gift.
    Own(EElementType::Fire, 0, 1);
    Profile().helpTime = clock.Now() + TimeSpan::FromHours(1);
    Open();
    EXPECT_EQ(Text("Canvas/Timer/TimeToHelp"), "05:00");
    clock.Advance(TimeSpan::FromSeconds(30));
    Frame();
    EXPECT_EQ(Text("Canvas/Timer/TimeToHelp"), "04:30");
    clock.Advance(TimeSpan::FromMinutes(5));
    Tap(HelpButton);
    int cards = 0;
    for (const auto& entry : Profile().elements)
        cards += entry->count;
    EXPECT_EQ(cards, 2) << "help came five minutes after the clock went back, not an hour later";
}

} // namespace
