#include "game/menu/UITutorial.hpp"

#include "MainSceneFixture.hpp"
#include "engine/reflect/Registry.hpp"
#include "engine/timer/TimerService.hpp"

#include <any>
#include <functional>

using namespace Engine;
using namespace MenuTests;

namespace {

using Lists = std::vector<std::string>;
using StepCall = void (UITutorial::*)();

/// The tutorial's list objects in the fixture scene, in step order (steps 3 and 10 show two objects).
const Lists AllLists = {"Start",         "ClickFire",      "WeakToWater",   "WeakToWaterArrow",
                        "CloseUpgrade",  "GoToLaboratory", "ClickFireLab",  "ClickIceLab",
                        "YourHaveWater", "CloseLab",       "LetsFight",     "LetsFightArrow",
                        "ReceivedFire",  "UpgradeFire",    "CloseUpgrade2", "LetsFight2"};

class UITutorialTest : public MainSceneFixture {
protected:
    /// A profile on its first run: Fire and Ice to craft Water from, and coins for an upgrade.
    void FirstRun(int tutorial = 0, int dungeon = 0) {
        Own(EElementType::Fire, 0, 5);
        Own(EElementType::Ice, 0, 1);
        Profile().coins = 100;
        Profile().tutorial = tutorial;
        Profile().dungeon = dungeon;
    }
    /// The list objects shown now, in scene order.
    Lists ShownLists() {
        Lists shown;
        for (const std::string& name : AllLists)
            if (Find("TutorialCanvas/" + name).ActiveSelf())
                shown.push_back(name);
        return shown;
    }
    /// The stage in the save file; -1 without one.
    int SavedStage() {
        const auto saved = Saved();
        return saved ? saved->tutorial : -1;
    }
};

TEST_F(UITutorialTest, TheOpeningCheckStartsPhaseOneResumesAfterTheLaboratoryOrStartsPhaseTwo) {
    struct Case {
        int tutorial;
        int dungeon;
        Lists shown;
        int stageAfter;
        int savedStage;
    } cases[] = {
        {0, 0, {"Start"}, 0, -1}, {1, 0, {"LetsFight", "LetsFightArrow"}, 2, 2},
        {2, 0, {}, 2, -1}, // the first dungeon is not won yet
        {0, 1, {}, 0, -1},        {2, 1, {"ReceivedFire"}, 3, 3},
        {1, 1, {}, 1, -1},        {3, 0, {}, 3, -1},
        {3, 1, {}, 3, -1},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Tessivar::Common::DependencyContainer::SaveFilePath());
        container->PlayerProfile = std::make_shared<PlayerProfile>();
        FirstRun(c.tutorial, c.dungeon);
        Open();
        const std::string what = std::to_string(c.tutorial) + "/" + std::to_string(c.dungeon);
        EXPECT_EQ(ShownLists(), c.shown) << what;
        EXPECT_EQ(Profile().tutorial, c.stageAfter) << what;
        EXPECT_EQ(SavedStage(), c.savedStage) << what;
        EXPECT_FALSE(Menu().IsLaboratory()) << what;
        EXPECT_TRUE(Shown("Hero")) << what;
    }
}

TEST_F(UITutorialTest, PhaseTwoIsOfferedOnOneVisitOnly) {
    FirstRun(2, 1);
    Open();
    EXPECT_EQ(ShownLists(), Lists{"ReceivedFire"});
    EXPECT_EQ(SavedStage(), 3) << "saved before any control is touched";
    container->PlayerProfile = Saved();
    Open();
    EXPECT_EQ(ShownLists(), Lists{});
}

TEST_F(UITutorialTest, EveryStepHidesTheListBeforeItShowsItsOwnAndDrivesTheMenu) {
    FirstRun();
    Open();
    UITutorial& tutorial = Tutorial();
    const auto level = [&](EElementType type) {
        return Profile().GetElement(type)->level;
    };
    std::vector<UIElementItem*> cardsAtStep3;
    struct Row {
        StepCall step;
        Lists shown;
        std::function<void()> check; // what else the step did
    };
    const Row rows[] = {
        {&UITutorial::Tutorial_Start,
         {"Start"},
         [&] {
             EXPECT_FALSE(Shown("Canvas/UpgradePanel"));
         }},
        {&UITutorial::Tutorial_ClickOnFire, {"ClickFire"}, {}},
        {&UITutorial::Tutorial_WeakWater,
         {"WeakToWater", "WeakToWaterArrow"},
         [&] {
             EXPECT_TRUE(Shown("Canvas/UpgradePanel"));
             EXPECT_EQ(Text("Canvas/UpgradePanel/Title"), "Fire");
             cardsAtStep3 = Cards();
         }},
        {&UITutorial::Tutorial_CloseUpgrade, {"CloseUpgrade"}, {}},
        {&UITutorial::Tutorial_GoToLaboratory,
         {"GoToLaboratory"},
         [&] {
             EXPECT_FALSE(Shown("Canvas/UpgradePanel"));
         }},
        {&UITutorial::Tutorial_ClickFireLab,
         {"ClickFireLab"},
         [&] {
             EXPECT_TRUE(Menu().IsLaboratory());
         }},
        {&UITutorial::Tutorial_ClickIceLab,
         {"ClickIceLab"},
         [&] {
             EXPECT_TRUE(Shown("Canvas/Laboratory/LeftSlot"));
             EXPECT_EQ(Get<UIElementItem>("Canvas/Laboratory/LeftSlot").Element(), EElementType::Fire);
             EXPECT_EQ(CardsAvailable(), (std::vector{false, true}));
             EXPECT_EQ(SavedStage(), 1);
         }},
        {&UITutorial::Tutorial_YourHaveWater,
         {"YourHaveWater"},
         [&] {
             EXPECT_EQ(ShownLists(), Lists{}) << "its list waits for the timer";
             EXPECT_EQ(Get<UIElementItem>("Canvas/Laboratory/RightSlot").Element(), EElementType::Ice);
             EXPECT_FALSE(InputOn()) << "the experiment runs";
             const double mark = Now();
             RunUntil(mark, 4.95);
             EXPECT_EQ(ShownLists(), Lists{});
             RunUntil(mark, 5.0);
             EXPECT_EQ(ShownLists(), Lists{"YourHaveWater"}) << "5 s after the step";
             RunUntil(mark, 5.15);
             EXPECT_EQ(Profile().GetElement(EElementType::Water)->count, 1);
         }},
        {&UITutorial::Tutorial_CloseLab, {"CloseLab"}, {}},
        {&UITutorial::Tutorial_LetsFight,
         {"LetsFight", "LetsFightArrow"},
         [&] {
             EXPECT_FALSE(Menu().IsLaboratory());
             EXPECT_EQ(Menu().OnMerge.Count(), 1u);
             EXPECT_EQ(SavedStage(), 2);
         }},
        {&UITutorial::Tutorial_ReceivedFire,
         {"LetsFight", "LetsFightArrow", "ReceivedFire"},
         [&] {
             EXPECT_EQ(SavedStage(), 2) << "the step itself does not save";
         }},
        {&UITutorial::Tutorial_UpgradeFire,
         {"LetsFight", "LetsFightArrow", "UpgradeFire"},
         [&] {
             EXPECT_TRUE(Shown("Canvas/UpgradePanel"));
             EXPECT_EQ(Text("Canvas/UpgradePanel/Title"), "Fire");
         }},
        {&UITutorial::Tutorial_CloseUpgrade2,
         {"LetsFight", "LetsFightArrow", "CloseUpgrade2"},
         [&] {
             EXPECT_EQ(level(EElementType::Fire), 1) << "upgraded";
             EXPECT_EQ(Saved()->GetElement(EElementType::Fire)->level, 1) << "the panel saved it";
         }},
        {&UITutorial::Tutorial_LetsFight2,
         {"LetsFight", "LetsFightArrow", "LetsFight2"},
         [&] {
             EXPECT_FALSE(Shown("Canvas/UpgradePanel"));
             EXPECT_EQ(Menu().OnMerge.Count(), 2u);
             EXPECT_EQ(SavedStage(), 3);
         }},
    };
    Find("TutorialCanvas/Start").SetActive(false); // as if the menu opened past the opening check
    int step = 0;
    for (const Row& row : rows) {
        ++step;
        (tutorial.*row.step)();
        if (row.check)
            row.check();
        EXPECT_EQ(ShownLists(), row.shown) << "step " << step;
    }
    EXPECT_EQ(cardsAtStep3.size(), 2u);
}

TEST_F(UITutorialTest, AnUpgradeThroughTheTutorialsPanelShowsTheNewLevelOnTheCardAtOnce) {
    const auto fireLabel = [&] {
        return Cards()
            .at(0)
            ->Owner()
            .FindChild("Body")
            ->FindChild("Level")
            ->GetComponent<TextLabel>()
            ->Text();
    };
    // Phase one's panel (step 3) by its button, and phase two's forced upgrade (step 13).
    FirstRun();
    Open();
    Tutorial().Tutorial_WeakWater();
    Tap(PanelUpgradeButton);
    EXPECT_EQ(Profile().GetElement(EElementType::Fire)->level, 1);
    EXPECT_EQ(fireLabel(), "Lv.2");

    Tutorial().Tutorial_UpgradeFire();
    Tutorial().Tutorial_CloseUpgrade2();
    EXPECT_EQ(Profile().GetElement(EElementType::Fire)->level, 2);
    EXPECT_EQ(fireLabel(), "Lv.3");
    EXPECT_EQ(Profile().GetElement(EElementType::Fire)->count, 5) << "upgrades spend coins, not cards";
    EXPECT_EQ(CardElements(), (std::vector<EElementType>{EElementType::Fire, EElementType::Ice}));
}

TEST_F(UITutorialTest, AFailedSaveAtTheForcedUpgradeIsLoggedAndTheStepStillMovesOnOnce) {
    FirstRun(2, 1);
    Profile().coins = 1000;
    Open();
    // A folder where the save file belongs: no write can replace it.
    std::filesystem::remove(Tessivar::Common::DependencyContainer::SaveFilePath());
    std::filesystem::create_directories(Tessivar::Common::DependencyContainer::SaveFilePath());
    Tutorial().Tutorial_UpgradeFire();
    Tutorial().Tutorial_CloseUpgrade2();
    EXPECT_EQ(ShownLists(), Lists{"CloseUpgrade2"});
    EXPECT_EQ(Profile().GetElement(EElementType::Fire)->level, 1);
    EXPECT_EQ(Cards().at(0)->Owner().FindChild("Body")->FindChild("Level")->GetComponent<TextLabel>()->Text(),
              "Lv.2")
        << "the cards were rebuilt";
    EXPECT_TRUE(InputOn());
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("The profile could not be saved: ", 0), 0u) << errors[0];
    log.Clear();
}

TEST_F(UITutorialTest, WithoutTheFireAndIceItCraftsWithTheLaboratoryPartIsSkippedAndNoCountGoesBelowZero) {
    // The player crafted Water from their only Ice before the tutorial got to the laboratory.
    FirstRun();
    Profile().GetElement(EElementType::Ice)->count = 0;
    Open();
    for (StepCall step :
         {&UITutorial::Tutorial_Start, &UITutorial::Tutorial_ClickOnFire, &UITutorial::Tutorial_WeakWater,
          &UITutorial::Tutorial_CloseUpgrade, &UITutorial::Tutorial_GoToLaboratory,
          &UITutorial::Tutorial_ClickFireLab, &UITutorial::Tutorial_ClickIceLab})
        (Tutorial().*step)();
    EXPECT_EQ(ShownLists(), (Lists{"LetsFight", "LetsFightArrow"})) << "on to the fight";
    EXPECT_FALSE(Menu().IsLaboratory());
    EXPECT_EQ(SavedStage(), 2);

    // An experiment of ingredients the player lacks makes nothing and takes nothing.
    Profile().GetElement(EElementType::Ice)->count = 0;
    Menu().OpenLaboratory();
    Menu().UpgradeElement(EElementType::Fire);
    Menu().UpgradeElement(EElementType::Ice);
    Run(5.2f);
    EXPECT_EQ(Profile().GetElement(EElementType::Ice)->count, 0);
    EXPECT_EQ(Profile().GetElement(EElementType::Fire)->count, 5);
    EXPECT_EQ(Profile().GetElement(EElementType::Water)->count, 0);
    EXPECT_TRUE(InputOn());
}

TEST_F(UITutorialTest, AMissingSoundIsLoggedAndStepEightStillShowsItsListWithInputBack) {
    FirstRun(3);
    Open();
    world.DestroyNow(Find("ExperimentSound"));
    for (StepCall step : {&UITutorial::Tutorial_ClickFireLab, &UITutorial::Tutorial_ClickIceLab,
                          &UITutorial::Tutorial_YourHaveWater})
        (Tutorial().*step)();
    Run(5.2f);
    EXPECT_EQ(ShownLists(), Lists{"YourHaveWater"});
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(Profile().GetElement(EElementType::Water)->count, 1) << "the experiment went on without it";
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(
                  "The experiment sound of Tessivar.MainMenu.UIMainMenu on 'Menu' in scene 'Main' failed"),
              std::string::npos)
        << errors[0];
    log.Clear();
}

TEST_F(UITutorialTest, AnyLaterStepDisposesOfThePendingStepEightTimer) {
    struct Case {
        const char* what;
        StepCall later;
        Lists shownAfter;
    } cases[] = {
        {"step 9", &UITutorial::Tutorial_CloseLab, {"CloseLab"}},
        {"step 1", &UITutorial::Tutorial_Start, {"Start"}},
        {"step 11", &UITutorial::Tutorial_ReceivedFire, {"ReceivedFire"}},
    };
    for (const Case& c : cases) {
        container->PlayerProfile = std::make_shared<PlayerProfile>();
        FirstRun(3);
        Open();
        Menu().OpenLaboratory();
        Menu().UpgradeElement(EElementType::Fire);
        Tutorial().Tutorial_YourHaveWater();
        const double mark = Now();
        RunUntil(mark, 2);
        (Tutorial().*c.later)();
        RunUntil(mark, 6);
        EXPECT_EQ(ShownLists(), c.shownAfter) << c.what;
    }
}

TEST_F(UITutorialTest, DestroyingTheTutorialDisposesOfThePendingStepEightTimer) {
    FirstRun(3);
    Open();
    Menu().OpenLaboratory();
    Menu().UpgradeElement(EElementType::Fire);
    Tutorial().Tutorial_YourHaveWater();
    const double mark = Now();
    RunUntil(mark, 1);
    world.Destroy(Find("Tutorial"));
    RunUntil(mark, 6);
    EXPECT_EQ(ShownLists(), Lists{});
    EXPECT_EQ(world.Service<TimerService>().PendingCount(), 0u);
}

TEST_F(UITutorialTest, TheLetsFightHandlersHideTheirListAtTheFirstMergeAndThenAreGone) {
    struct Case {
        StepCall step;
        Lists hiddenByTheMerge;
    } cases[] = {
        {&UITutorial::Tutorial_LetsFight, {"LetsFight", "LetsFightArrow"}},
        {&UITutorial::Tutorial_LetsFight2, {"LetsFight2"}},
    };
    for (const Case& c : cases) {
        container->PlayerProfile = std::make_shared<PlayerProfile>();
        FirstRun(3);
        Open();
        (Tutorial().*c.step)();
        EXPECT_EQ(ShownLists(), c.hiddenByTheMerge);
        EXPECT_EQ(Menu().OnMerge.Count(), 1u);
        // What a later subscriber sees at each merge: the tutorial's handler, subscribed first, ran first.
        std::vector<Lists> seenAtMerges;
        const Engine::Connection heardOnMerge = Menu().OnMerge += [&] {
            seenAtMerges.push_back(ShownLists());
        };
        Drag(CardAt(EElementType::Ice), {{-80, -560}, OverHero});
        EXPECT_EQ(seenAtMerges, std::vector<Lists>{Lists{}});
        EXPECT_EQ(ShownLists(), Lists{});
        EXPECT_EQ(Menu().OnMerge.Count(), 1u) << "the handler removed itself";
        // Shown again by hand, a second merge leaves it: nothing of the tutorial listens any more.
        for (const std::string& name : c.hiddenByTheMerge)
            Find("TutorialCanvas/" + name).SetActive(true);
        Menu().OnMerge.Invoke();
        EXPECT_EQ(ShownLists(), c.hiddenByTheMerge);
        EXPECT_EQ(seenAtMerges.size(), 2u);
    }
}

TEST_F(UITutorialTest, AStepWhoseListShowsNoControlIsNamedOnceAndTheTutorialGoesOn) {
    struct Case {
        const char* gone; // the control taken out of the step's list
        std::vector<StepCall> steps;
        float waited; // seconds run after the steps
        const char* field;
        Lists shown;
        bool panelShown;
    } cases[] = {
        {"TutorialCanvas/WeakToWater/Ok",
         {&UITutorial::Tutorial_WeakWater},
         0,
         "tutorialWeakToWater",
         {"CloseUpgrade"},
         true},
        {"TutorialCanvas/CloseUpgrade/OnClose",
         {&UITutorial::Tutorial_CloseUpgrade},
         0,
         "tutorialCloseUpgrade",
         {"GoToLaboratory"},
         false},
        // Shown by the experiment's timer, 5 s after step 8.
        {"TutorialCanvas/YourHaveWater/Ok",
         {&UITutorial::Tutorial_ClickFireLab, &UITutorial::Tutorial_ClickIceLab,
          &UITutorial::Tutorial_YourHaveWater},
         5.2f,
         "tutorialYourHaveWater",
         {"CloseLab"},
         false},
    };
    for (const Case& c : cases) {
        container->PlayerProfile = std::make_shared<PlayerProfile>();
        FirstRun(3);
        Open();
        world.DestroyNow(Find(c.gone));
        for (StepCall step : c.steps)
            (Tutorial().*step)();
        Run(c.waited);
        EXPECT_EQ(ShownLists(), c.shown) << c.gone;
        EXPECT_EQ(Shown("Canvas/UpgradePanel"), c.panelShown) << c.gone;
        EXPECT_TRUE(InputOn()) << c.gone;
        const std::vector<std::string> errors = log.Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.gone;
        EXPECT_NE(
            errors[0].find("in scene 'Main' failed: the field " + std::string(c.field) + " shows no control"),
            std::string::npos)
            << errors[0];
        log.Clear();
    }
}

TEST_F(UITutorialTest, ATutorialWithEmptyListsNamesEachStepOnceAndStillDrivesTheMenuToTheFight) {
    FirstRun(3);
    Open();
    // A tutorial whose lists are all empty, pointed at the scene's menu and panel.
    GameObject& holder = world.CreateObject("BareTutorial");
    holder.SetActive(false);
    auto& bare = holder.AddComponent<UITutorial>();
    const auto* type = Engine::Reflect::Registry::Instance().Find(typeid(UITutorial));
    ASSERT_NE(type, nullptr);
    type->FindField("mainMenu")->set(&bare, std::any(Ref<UIMainMenu>(Menu())));
    type->FindField("upgradePanel")->set(&bare, std::any(Ref<UIUpgradePanel>(Panel())));
    holder.SetActive(true);
    Frame();
    // Each empty list moves on at once; the experiment's list waits for its timer as always.
    bare.Tutorial_ClickFireLab();
    EXPECT_TRUE(Menu().IsLaboratory());
    EXPECT_EQ(Get<UIElementItem>("Canvas/Laboratory/LeftSlot").Element(), EElementType::Fire);
    EXPECT_EQ(Get<UIElementItem>("Canvas/Laboratory/RightSlot").Element(), EElementType::Ice);
    EXPECT_EQ(SavedStage(), 1);
    Run(5.2f);
    EXPECT_FALSE(Menu().IsLaboratory());
    EXPECT_EQ(Profile().GetElement(EElementType::Water)->count, 1);
    EXPECT_EQ(SavedStage(), 2);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(ShownLists(), Lists{});
    std::vector<std::string> named;
    for (const std::string& error : log.Messages(LogLevel::Error))
        for (const char* field :
             {"tutorialClickFireLab", "tutorialClickIceLab", "tutorialYourHaveWater", "tutorialCloseLab"})
            if (error.find(std::string("the field ") + field + " shows no control") != std::string::npos)
                named.push_back(field);
    EXPECT_EQ(named, (std::vector<std::string>{"tutorialClickFireLab", "tutorialClickIceLab",
                                               "tutorialYourHaveWater", "tutorialCloseLab"}));
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 4u);
    log.Clear();
}

} // namespace
