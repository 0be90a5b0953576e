#include "ScreenFixture.hpp"
#include "action/managers/GameManager.hpp"
#include "game/battle/ui/UILose.hpp"
#include "game/battle/ui/UIPause.hpp"
#include "game/battle/ui/UIVictory.hpp"

#include <functional>
#include <gtest/gtest.h>

using namespace BattleUiTests;

namespace {

class WaysOutTest;

/// A screen with a button that leaves the dungeon: `open` builds and shows it and returns that button.
struct WayOut {
    const char* name;
    std::function<Engine::Button&(WaysOutTest&)> open;
    bool reportsAndSaves;
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

class WaysOutTest : public ScreenTest, public ::testing::WithParamInterface<WayOut> {
public:
    using ScreenTest::Make;
    using ScreenTest::Screen;
    using ScreenTest::Set;
    using ScreenTest::SetRef;
    using ScreenTest::world;
};

/// A screen of type T with a button in `buttonField`, shown at once.
template <class T> Engine::Button& ShowWithButton(WaysOutTest& test, const char* buttonField) {
    T& screen = test.Screen<T>("Screen");
    auto& button = test.Make<Engine::Button>("Button", &screen.Owner());
    test.SetRef(screen, buttonField, button);
    screen.Owner().SetActive(true);
    return button;
}

TEST_P(WaysOutTest, LeadBackToMainThroughTheLoadingScreen) {
    const WayOut& way = GetParam();
    // Only the button is authored here: each other missing reference of a screen is logged and skipped.
    ExpectErrorsWith("was never set");
    Engine::Button& button = way.open(*this);
    Frames(1);
    const std::string dungeon = world.ActiveScene().Name();
    EXPECT_EQ(Sdk::Analytics::Events().empty(), !way.reportsAndSaves);
    EXPECT_EQ(Saved() == nullptr, !way.reportsAndSaves);
    Sdk::Analytics::Reset();
    std::filesystem::remove(Tessivar::Common::DependencyContainer::SaveFilePath());

    Frames(5);
    EXPECT_EQ(world.ActiveScene().Name(), dungeon) << "nothing leaves before the press";
    Click(button);
    ASSERT_TRUE(RunUntilScene("LoadingScreen", 3));
    ASSERT_TRUE(RunUntilScene("Main"));
    EXPECT_FLOAT_EQ(world.Time().timeScale, 1.0f) << "the loader resumes a paused game";
    EXPECT_EQ(Sdk::Analytics::Events().size(), 0u) << "leaving reports nothing";
    EXPECT_EQ(Saved(), nullptr) << "leaving saves nothing";
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(&Tessivar::Common::DependencyContainer::Instance(), container) << "the container survives";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WaysOutTest,
    ::testing::Values(WayOut{"VictoryContinue",
                             [](WaysOutTest& test) -> Engine::Button& {
                                 return ShowWithButton<Tessivar::Battle::UI::UIVictory>(test, "continueBtn");
                             },
                             true},
                      WayOut{"DefeatContinue",
                             [](WaysOutTest& test) -> Engine::Button& {
                                 return ShowWithButton<Tessivar::Battle::UI::UILose>(test, "continueBtn");
                             },
                             true},
                      WayOut{"PauseExit",
                             [](WaysOutTest& test) -> Engine::Button& {
                                 // The game is paused while its pause screen shows.
                                 test.Make<TopDown::GameManager>("Game").Pause();
                                 return ShowWithButton<Tessivar::Battle::UI::UIPause>(test, "exitBtn");
                             },
                             false}),
    [](const auto& named) { return std::string(named.param.name); });

} // namespace
