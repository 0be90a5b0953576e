#include "game/menu/UIUpgradePanel.hpp"

#include "MenuFixture.hpp"
#include "engine/core/Log.hpp"

using namespace Engine;
using namespace MenuTests;
using Tessivar::MainMenu::UIUpgradePanel;

namespace {

constexpr Vector2 UpgradeButton{0, -700};
constexpr Vector2 CloseButton{400, 800};
constexpr Color White{1, 1, 1, 1};
constexpr Color Red{1, 0, 0, 1};

/// What one damage block shows; an empty title means the block is hidden.
struct Block {
    std::string title;
    std::string icon;
    std::string to;
    std::string from;
    friend bool operator==(const Block&, const Block&) = default;
};
std::ostream& operator<<(std::ostream& out, const Block& b) {
    return out << "{" << b.title << ", " << b.icon << ", " << b.to << ", " << b.from << "}";
}

class UIUpgradePanelTest : public MenuFixture {
protected:
    UIUpgradePanelTest() {
        world.LoadScene("Upgrade");
        panel = &Get<UIUpgradePanel>("Canvas/UpgradePanel");
    }

    void Open(EElementType type) {
        panel->Init(type, [this] {
            ++refreshes;
            auto saved = Saved();
            refreshSawSavedLevel = saved ? saved->GetElement(shown)->level : -1;
        });
        shown = type;
    }

    std::string Text(const std::string& path) { return Get<TextLabel>("Canvas/UpgradePanel/" + path).Text(); }
    Image& ImageAt(const std::string& path) { return Get<Image>("Canvas/UpgradePanel/" + path); }
    bool Shown(const std::string& path) { return Find("Canvas/UpgradePanel/" + path).ActiveInHierarchy(); }
    Block BlockAt(const std::string& name) {
        if (!Shown(name))
            return {};
        return {Text(name + "/Title"), ImageAt(name + "/Icon").Sprite(), Text(name + "/To"),
                Text(name + "/From")};
    }
    Button& Upgrade() { return Get<Button>("Canvas/UpgradePanel/UpgradeButton"); }
    const std::vector<Sdk::Event>& Events() { return Sdk::Analytics::Events(); }

    UIUpgradePanel* panel = nullptr;
    EElementType shown = EElementType::Fire;
    int refreshes = 0;
    int refreshSawSavedLevel = -2;
};

TEST_F(UIUpgradePanelTest, InitShowsThePanelWithTheElementsTitleIconAndLevel) {
    Own(EElementType::Ice, 0, 1);
    Own(EElementType::Fire, 2, 1);
    struct Case {
        EElementType type;
        const char* title;
        const char* icon;
        const char* level;
    } cases[] = {
        {EElementType::Fire, "Fire", "icon_fire", "Lv.3"},
        {EElementType::Ice, "Ice", "icon_ice", "Lv.1"},
        {EElementType::Lava, "Lava", "icon_lava", "Lv.1"}, // not owned
    };
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    for (const Case& c : cases) {
        Open(c.type);
        EXPECT_TRUE(panel->Owner().ActiveSelf());
        EXPECT_EQ(Text("Title"), c.title);
        EXPECT_EQ(ImageAt("Icon").Sprite(), c.icon);
        EXPECT_EQ(Text("Level"), c.level);
    }
}

TEST_F(UIUpgradePanelTest, ProgressShowsCardsAgainstTheGoalOfTheCurrentLevelsRow) {
    struct Case {
        int level, count;
        float fill;
        const char* text;
    } cases[] = {
        {0, 3, 0.6f, "3/5"},  {0, 0, 0.0f, "0/5"},   {0, 5, 1.0f, "5/5"},    {0, 7, 1.0f, "7/5"},
        {1, 4, 0.4f, "4/10"}, {2, 5, 0.25f, "5/20"}, {9, 30, 1.0f, "30/20"}, // past the last row: its goal
    };
    Own(EElementType::Fire, 0, 0);
    auto entry = Profile().GetElement(EElementType::Fire);
    for (const Case& c : cases) {
        entry->level = c.level;
        entry->count = c.count;
        Open(EElementType::Fire);
        EXPECT_FLOAT_EQ(ImageAt("Progress").FillAmount(), c.fill) << c.text;
        EXPECT_EQ(Text("ProgressText"), c.text);
    }
}

TEST_F(UIUpgradePanelTest,
       TheButtonIsUsableExactlyWithEnoughCoinsAndCardsAndThePriceTurnsRedWhenCoinsAreShort) {
    struct Case {
        int count, coins;
        Color priceColor;
        bool usable;
    } cases[] = {
        {5, 100, White, true}, {5, 99, Red, false},     {7, 1000, White, true}, {4, 1000, White, false},
        {3, 99, Red, false},   {3, 5000, White, false}, {0, 0, Red, false},
    };
    Own(EElementType::Fire, 0, 0);
    auto entry = Profile().GetElement(EElementType::Fire);
    for (const Case& c : cases) {
        entry->level = 0;
        entry->count = c.count;
        Profile().coins = c.coins;
        Open(EElementType::Fire);
        const std::string what = std::to_string(c.count) + " cards, " + std::to_string(c.coins) + " coins";
        EXPECT_TRUE(Shown("UpgradeButton")) << what;
        EXPECT_EQ(Text("UpgradeButton/Price"), "100") << what;
        EXPECT_EQ(Get<TextLabel>("Canvas/UpgradePanel/UpgradeButton/Price").GetColor(), c.priceColor) << what;
        EXPECT_EQ(Upgrade().Interactable(), c.usable) << what;
        Tap(UpgradeButton);
        EXPECT_EQ(entry->level, c.usable ? 1 : 0) << what << ": a tap upgrades only a usable button";
    }
}

TEST_F(UIUpgradePanelTest, ACraftedElementShowsItsFirstRecipesIngredientsAndABaseElementTheBasePanel) {
    struct Case {
        EElementType type;
        bool madeOf;
        const char* left;  // null: hidden
        const char* right; // null: hidden
    } cases[] = {
        {EElementType::Water, true, "icon_fire", "icon_ice"},
        {EElementType::Lava, true, "icon_fire", nullptr}, // the second recipe is not shown
        {EElementType::Stone, false, nullptr, nullptr},   // crafted, but no recipe
        {EElementType::Fire, false, nullptr, nullptr},
        {EElementType::Ice, false, nullptr, nullptr}, // looted, though it lists a recipe
        {EElementType::Water, true, "icon_fire", "icon_ice"},
    };
    for (const Case& c : cases) {
        Open(c.type);
        const std::string what = Text("Title");
        EXPECT_EQ(Shown("ConsistOfPanel"), c.madeOf) << what;
        EXPECT_EQ(Shown("BasePanel"), !c.madeOf) << what;
        if (!c.madeOf)
            continue;
        EXPECT_EQ(Shown("ConsistOfPanel/Left"), c.left != nullptr) << what;
        EXPECT_EQ(Shown("ConsistOfPanel/Right"), c.right != nullptr) << what;
        if (c.left) {
            EXPECT_EQ(ImageAt("ConsistOfPanel/Left").Sprite(), c.left) << what;
        }
        if (c.right) {
            EXPECT_EQ(ImageAt("ConsistOfPanel/Right").Sprite(), c.right) << what;
        }
    }
}

TEST_F(UIUpgradePanelTest, TheDamageBlocksShowPercentagesWithTheLevelsMultipliers) {
    // Percentages are (value x multiplier) x 100 in floats, shown with 7 significant digits: 0.75 x 1.1 is
    // 0.82500005 in floats, so 82.50001%.
    const Block hidden{};
    struct Case {
        EElementType type;
        int level;
        Block to, from, common;
    } cases[] = {
        // Fire hits Ice first (1.5); Ice's hits on Fire fall back to Ice's base-from 0.8. Water is the first
        // row to name Fire first; Fire's hits on Water fall back to Fire's base-to 0.75.
        {EElementType::Fire,
         0,
         {"Ice", "icon_ice", "150%", "80%"},
         {"Water", "icon_water", "75%", "125%"},
         {"All elements", "common_icon", "75%", "120%"}},
        {EElementType::Fire,
         1,
         {"Ice", "icon_ice", "165%", "72%"},
         {"Water", "icon_water", "82.50001%", "112.5%"},
         {"All elements", "common_icon", "82.50001%", "108%"}},
        // Air's list is empty; Lava is the first row to name Air. 0.5 x 1.1 shows 55%.
        {EElementType::Air,
         1,
         hidden,
         {"Lava", "icon_lava", "55%", "180%"},
         {"All elements", "common_icon", "55%", "99%"}},
        {EElementType::Ice,
         2,
         {"Water", "icon_water", "62.5%", "80%"},
         {"Fire", "icon_fire", "75%", "120%"},
         {"All elements", "common_icon", "75%", "64.00001%"}},
        // Nobody names Stone first; Stone names Soil, which has no row: a row of defaults stands in.
        {EElementType::Stone,
         0,
         {"", "", "100%", "100%"},
         hidden,
         {"All elements", "common_icon", "50%", "100%"}},
    };
    for (const Case& c : cases) {
        Profile().elements = {};
        Own(c.type, c.level, 1);
        Open(c.type);
        const std::string what = Text("Title") + " at level " + std::to_string(c.level);
        EXPECT_EQ(BlockAt("DamageTo"), c.to) << what;
        EXPECT_EQ(BlockAt("DamageFrom"), c.from) << what;
        EXPECT_EQ(BlockAt("Common"), c.common) << what;
    }
}

TEST_F(UIUpgradePanelTest, AnUpgradeReportsTheOldPriceTakesCoinsKeepsTheCardsRefreshesSavesAndCallsBack) {
    Own(EElementType::Ice, 0, 2);
    Own(EElementType::Fire, 0, 7);
    Profile().coins = 250;
    Open(EElementType::Ice);
    Open(EElementType::Fire); // the panel acts on the element shown last
    CaptureLog log;
    Tap(UpgradeButton);

    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(std::get<Sdk::ResourceEvent>(Events()[0]),
              (Sdk::ResourceEvent{Sdk::ResourceFlow::Source, "coins", 100.0f, "Upgrade", "Fire"}));
    EXPECT_EQ(log.Messages(LogLevel::Info),
              std::vector<std::string>{"GAAnalyticsProvider: UpgradeElement()"});

    const auto fire = Profile().GetElement(EElementType::Fire);
    EXPECT_EQ(fire->level, 1);
    EXPECT_EQ(fire->count, 7) << "the cards are a goal reached, not a price";
    EXPECT_EQ(Profile().coins, 150);
    EXPECT_EQ(Profile().GetElement(EElementType::Ice)->count, 2);

    EXPECT_EQ(Text("Level"), "Lv.2");
    EXPECT_EQ(Text("ProgressText"), "7/10");
    EXPECT_FLOAT_EQ(ImageAt("Progress").FillAmount(), 0.7f);
    EXPECT_EQ(Text("UpgradeButton/Price"), "150");
    EXPECT_EQ(Text("DamageTo/To"), "165%") << "the new level's multipliers";
    EXPECT_FALSE(Upgrade().Interactable());

    const auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->coins, 150);
    EXPECT_EQ(saved->GetElement(EElementType::Fire)->level, 1);
    EXPECT_EQ(saved->GetElement(EElementType::Fire)->count, 7);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(refreshSawSavedLevel, 1) << "the callback comes after the save";

    Tap(UpgradeButton);
    EXPECT_EQ(Events().size(), 1u) << "short of cards now: the button does nothing";
}

TEST_F(UIUpgradePanelTest, PastTheLastLevelRowEveryUpgradeUsesTheLastRowsPriceAndGoal) {
    struct Case {
        int level;
        int price;
        int goal;
    } cases[] = {{0, 100, 5}, {1, 150, 10}, {2, 200, 20}, {3, 200, 20}, {7, 200, 20}};
    for (const Case& c : cases) {
        Profile().elements = {};
        Own(EElementType::Water, c.level, c.goal + 1);
        Profile().coins = c.price + 10;
        Open(EElementType::Water);
        ASSERT_TRUE(Upgrade().Interactable()) << c.level;
        Tap(UpgradeButton);
        ASSERT_FALSE(Events().empty()) << c.level;
        const auto& event = std::get<Sdk::ResourceEvent>(Events().back());
        EXPECT_EQ(event.amount, static_cast<float>(c.price)) << c.level;
        EXPECT_EQ(event.itemId, "Water");
        const auto water = Profile().GetElement(EElementType::Water);
        EXPECT_EQ(water->level, c.level + 1);
        EXPECT_EQ(water->count, c.goal + 1) << c.level;
        EXPECT_EQ(Profile().coins, 10) << c.level;
        EXPECT_EQ(Saved()->GetElement(EElementType::Water)->level, c.level + 1);
    }
    EXPECT_EQ(Events().size(), std::size(cases));
    EXPECT_EQ(Text("UpgradeButton/Price"), "200") << "level 8 still costs the last row's price";
    EXPECT_EQ(Text("Level"), "Lv.9");
}

TEST_F(UIUpgradePanelTest, TheCloseButtonOnlyHidesThePanel) {
    Own(EElementType::Fire, 0, 9);
    Profile().coins = 500;
    Open(EElementType::Fire);
    Tap(CloseButton);
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(Profile().GetElement(EElementType::Fire)->level, 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Saved(), nullptr);
    Open(EElementType::Fire);
    EXPECT_TRUE(panel->Owner().ActiveSelf()) << "it opens again";
    Tap(UpgradeButton);
    EXPECT_EQ(Profile().GetElement(EElementType::Fire)->level, 1) << "wired once, so one upgrade";
    EXPECT_EQ(refreshes, 1);
}

TEST_F(UIUpgradePanelTest, AForcedUpgradeWithoutTheMeansTakesTheCoinsThereAreAndNoCard) {
    // The tutorial calls the upgrade directly, bypassing the button.
    Own(EElementType::Fire, 0, 1);
    Profile().coins = 30;
    Open(EElementType::Fire);
    ASSERT_FALSE(Upgrade().Interactable());
    panel->UpdateElement();
    EXPECT_EQ(Profile().GetElement(EElementType::Fire)->level, 1);
    EXPECT_EQ(Profile().coins, 0);
    EXPECT_EQ(Profile().GetElement(EElementType::Fire)->count, 1);
    EXPECT_EQ(std::get<Sdk::ResourceEvent>(Events().at(0)).amount, 100.0f);
    EXPECT_EQ(Saved()->coins, 0);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(UIUpgradePanelTest, AnElementThePlayerDoesNotOwnIsShownAtLevelZeroAndItsForcedUpgradeCostsNothing) {
    Own(EElementType::Fire, 0, 9);
    Profile().coins = 500;
    Open(EElementType::Air);
    EXPECT_EQ(Text("Level"), "Lv.1");
    EXPECT_EQ(Text("ProgressText"), "0/5");
    EXPECT_FALSE(Upgrade().Interactable());
    panel->UpdateElement();
    EXPECT_EQ(Text("Level"), "Lv.2") << "the panel's own copy went up";
    EXPECT_EQ(Profile().coins, 500) << "no coins spent on a level that is never stored";
    EXPECT_EQ(Profile().elements.Size(), 1u);
    EXPECT_EQ(Saved()->coins, 500);
    EXPECT_EQ(Saved()->elements.Size(), 1u);
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(UIUpgradePanelTest, WithoutALevelRowThePanelShowsNoBlocksNoButtonAndCannotUpgrade) {
    struct Case {
        const char* what;
        bool emptyTable;
        int level;
    } cases[] = {{"a negative level", false, -1}, {"an empty level table", true, 0}};
    for (const Case& c : cases) {
        if (c.emptyTable) {
            auto config = MenuConfig();
            container->Config = std::make_shared<const ConfigData>(
                ConfigData({.elements = config.Elements(), .levels = ConfigLevels()}));
        }
        Profile().elements = {};
        Own(EElementType::Fire, c.level, 9);
        Profile().coins = 1000;
        Open(EElementType::Fire);
        EXPECT_EQ(Text("Title"), "Fire") << c.what;
        for (const char* part : {"DamageTo", "DamageFrom", "Common", "UpgradeButton"})
            EXPECT_FALSE(Shown(part)) << c.what << ": " << part;
        panel->UpdateElement();
        EXPECT_EQ(Profile().GetElement(EElementType::Fire)->level, c.level) << c.what;
        EXPECT_EQ(Profile().coins, 1000) << c.what;
        EXPECT_TRUE(Events().empty()) << c.what;
        EXPECT_EQ(Saved(), nullptr) << c.what;
        EXPECT_EQ(refreshes, 0) << c.what;
    }
}

} // namespace
