#include "ContentWorld.hpp"
#include "action/managers/LoadingSceneManager.hpp"
#include "engine/ui/UiFocus.hpp"
#include "game/data/PlayerProfile.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ContentTests {

namespace {

constexpr const char* Panel = "MessageCanvas/LoadFailedPanel";
constexpr const char* LaboratoryButton = "Canvas/CreationPanel/LaboratoryButton";

/// A dungeon that cannot be loaded brings the player back to the menu with a message saying so, which
/// each way of pressing dismisses, leaving the menu (and the tutorial, where it runs) as it was.
TEST(LoadFailedMessageTest, TheMenuSaysTheDungeonCouldNotBeOpenedUntilDismissedAndThenWorksAsBefore) {
    struct Case {
        const char* name;
        int tutorial;
        std::function<void(ContentWorld&)> dismiss;
        const char* tutorialList; // the tutorial's list shown afterwards, if any
        bool laboratoryOpens;     // whether a tap on the laboratory button opens it afterwards
    };
    const auto tapOk = [](ContentWorld& game) {
        game.Tap(*game.Find("MessageCanvas/LoadFailedPanel/Ok"));
    };
    const std::vector<Case> cases = {
        {"a tap on Ok", 3, tapOk, nullptr, true},
        {"a press (Enter, A)", 3, [](ContentWorld& game) { game.World().Service<Engine::UiFocus>().Press(); },
         nullptr, true},
        {"the way back (Esc, B)", 3,
         [](ContentWorld& game) { game.World().Service<Engine::UiFocus>().Back(); }, nullptr, true},
        {"under the tutorial's first, blocking step", 0, tapOk, "TutorialCanvas/Start", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentWorld game;
        game.Load("Main");
        game.Profile().tutorial = c.tutorial;
        game.Load("Main");
        game.Frames(2);
        ASSERT_FALSE(game.Shown(Panel)) << "no message on a menu reached normally";

        TopDown::LoadingSceneManager::LoadScene(game.World(), "NoSuchDungeon");
        game.Frames(3 * 60);
        ASSERT_EQ(game.SceneName(), "Main");
        ASSERT_TRUE(game.Shown(Panel));
        EXPECT_EQ(game.Errors().size(), 1u) << "the log says why";
        // The message covers the menu until it is dismissed.
        game.Tap(*game.Find(LaboratoryButton));
        game.Frames(30);
        EXPECT_FALSE(game.Shown("Canvas/Laboratory"));
        ASSERT_TRUE(game.Shown(Panel));

        c.dismiss(game);
        game.Frames(2);
        EXPECT_FALSE(game.Shown(Panel));
        if (c.tutorialList) {
            EXPECT_TRUE(game.Shown(c.tutorialList)) << c.tutorialList;
        }
        game.Tap(*game.Find(LaboratoryButton));
        game.Frames(30);
        EXPECT_EQ(game.Shown("Canvas/Laboratory"), c.laboratoryOpens);
    }
}

TEST(LoadFailedMessageTest, TheNextLoadThatArrivesLeavesTheMessageBehind) {
    ContentWorld game;
    game.Load("Main");
    TopDown::LoadingSceneManager::LoadScene(game.World(), "NoSuchDungeon");
    game.Frames(3 * 60);
    ASSERT_TRUE(game.Shown(Panel));
    TopDown::LoadingSceneManager::LoadScene(game.World(), "Main");
    game.Frames(3 * 60);
    ASSERT_EQ(game.SceneName(), "Main");
    EXPECT_FALSE(game.Shown(Panel));
}

} // namespace

} // namespace ContentTests
