#include "MainSceneFixture.hpp"

#include <functional>
#include <map>

using namespace Engine;
using namespace MenuTests;

namespace {

using Lists = std::vector<std::string>;

class WalkThroughTest : public MainSceneFixture {
protected:
    /// The tutorial's list objects shown now.
    Lists ShownLists() {
        Lists shown;
        const GameObject& canvas = Find("TutorialCanvas");
        for (std::size_t i = 0; i < canvas.ChildCount(); ++i)
            if (canvas.Child(i).ActiveSelf())
                shown.push_back(canvas.Child(i).name);
        return shown;
    }
    std::map<EElementType, int> Counts(const PlayerProfile& profile) {
        std::map<EElementType, int> counts;
        for (const auto& entry : profile.elements)
            counts[entry->type] = entry->count;
        return counts;
    }
};

TEST_F(WalkThroughTest, ANewPlayerIsLedThroughPhaseOneByItsControlsToTheFirstMerge) {
    // A first run: the container's new profile, with the starting cards and coins of the configuration.
    container->PlayerProfile = newProfile;
    ASSERT_EQ(Counts(*newProfile),
              (std::map<EElementType, int>{{EElementType::Fire, 3}, {EElementType::Ice, 2}}));
    ASSERT_EQ(newProfile->tutorial, 0);
    clock.Set(newProfile->helpTime + TimeSpan::FromMinutes(1));
    Open();
    EXPECT_EQ(ShownLists(), Lists{"Start"});
    EXPECT_EQ(CardElements(), (std::vector{EElementType::Fire, EElementType::Ice}));
    EXPECT_EQ(Text("Canvas/AccountLevel"), "Lv.1");
    EXPECT_EQ(Text("Canvas/Coins"), "100");

    struct Control {
        const char* what;
        Vector2 tap;
        Lists shown;
        std::function<void()> check;
    };
    const Control phaseOne[] = {
        {"the greeting's button", {0, 0}, {"ClickFire"}, {}},
        {"the hand over the Fire card",
         {-300, -600},
         {"WeakToWater", "WeakToWaterArrow"},
         [&] {
             EXPECT_TRUE(Shown("Canvas/UpgradePanel"));
             EXPECT_EQ(Text("Canvas/UpgradePanel/Title"), "Fire");
             EXPECT_EQ(Text("Canvas/UpgradePanel/ProgressText"), "3/5");
         }},
        {"the weakness note's button", {0, -300}, {"CloseUpgrade"}, {}},
        {"the hand over the panel's close button",
         PanelCloseButton,
         {"GoToLaboratory"},
         [&] {
             EXPECT_FALSE(Shown("Canvas/UpgradePanel"));
         }},
        {"the hand over the laboratory button",
         LaboratoryButton,
         {"ClickFireLab"},
         [&] {
             EXPECT_TRUE(Menu().IsLaboratory());
             EXPECT_TRUE(Shown("Canvas/Laboratory"));
         }},
        {"the hand over the Fire card in the laboratory",
         {-300, -600},
         {"ClickIceLab"},
         [&] {
             EXPECT_EQ(Get<UIElementItem>("Canvas/Laboratory/LeftSlot").Element(), EElementType::Fire);
             EXPECT_EQ(CardsAvailable(), (std::vector{false, true})) << "only Ice completes a recipe";
             EXPECT_EQ(Saved()->tutorial, 1);
         }},
        {"the hand over the Ice card",
         {-80, -600},
         {"YourHaveWater"},
         [&] {
             EXPECT_EQ(ShownLists(), Lists{}) << "its list waits for the timer";
             EXPECT_EQ(Get<UIElementItem>("Canvas/Laboratory/RightSlot").Element(), EElementType::Ice);
             EXPECT_FALSE(InputOn()) << "the experiment has begun";
             const double mark = Now();
             RunUntil(mark, 5.0);
             EXPECT_EQ(ShownLists(), Lists{"YourHaveWater"});
             RunUntil(mark, 5.15);
             EXPECT_TRUE(InputOn());
             const std::map<EElementType, int> crafted = {
                 {EElementType::Fire, 2}, {EElementType::Ice, 1}, {EElementType::Water, 1}};
             EXPECT_EQ(Counts(Profile()), crafted);
             EXPECT_EQ(Counts(*Saved()), crafted);
         }},
        {"the water note's button", {0, -300}, {"CloseLab"}, {}},
        {"the hand over the laboratory's close button",
         LaboratoryCloseButton,
         {"LetsFight", "LetsFightArrow"},
         [&] {
             EXPECT_FALSE(Menu().IsLaboratory());
             EXPECT_TRUE(Shown("Hero"));
             EXPECT_EQ(Saved()->tutorial, 2);
             EXPECT_EQ(CardElements(),
                       (std::vector{EElementType::Fire, EElementType::Ice, EElementType::Water}));
         }},
    };
    for (const Control& control : phaseOne) {
        Tap(control.tap);
        if (control.check)
            control.check();
        EXPECT_EQ(ShownLists(), control.shown) << control.what;
    }

    // The first merge: the crafted Water card dragged onto the hero.
    Drag(CardAt(EElementType::Water), {{CardAt(EElementType::Water).x, -560}, OverHero});
    EXPECT_EQ(ShownLists(), Lists{}) << "the last list is hidden by the merge";
    EXPECT_EQ(container->ElementalType, EElementType::Water);
    Run(4.0f);
    const auto saved = Saved();
    EXPECT_EQ(saved->tutorial, 2);
    EXPECT_EQ(saved->GetElement(EElementType::Water)->count, 1);
    EXPECT_EQ(world.ActiveScene().Name(), "LoadingScreen");
    Run(0.6f);
    EXPECT_EQ(world.ActiveScene().Name(), "Dungeon1");
    EXPECT_EQ(container->ElementalType, EElementType::Water);
}

} // namespace
