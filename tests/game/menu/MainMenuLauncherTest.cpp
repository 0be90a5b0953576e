#include "MainSceneFixture.hpp"
#include "engine/ui/InputField.hpp"
#include "game/menu/MainMenu.hpp"

using namespace Engine;
using namespace MenuTests;

namespace {

constexpr Vector2 LevelField{0, 300};

class MainMenuLauncherTest : public MainSceneFixture {
protected:
    /// Opens the launcher scene and keeps it across loads, so that it can be used again after a launch.
    void OpenLauncher() {
        world.LoadScene("Launcher");
        for (const char* root : {"EventSystem", "Canvas", "Launcher"})
            world.MarkSurviveLoads(*world.ActiveScene().FindRoot(root));
        Frame();
    }
    /// Replaces the level field's text by typing.
    void TypeLevel(const std::string& text) {
        Tap(LevelField);
        for (std::size_t i = FieldAt("LevelNumber").Text().size(); i > 0; --i)
            input.EraseText();
        input.TypeText(text);
        Frame();
    }
    InputField& FieldAt(const std::string& name) {
        for (GameObject* root : world.PersistentScene().RootObjects())
            if (root->name == "Canvas")
                return *root->FindChild(name)->GetComponent<InputField>();
        throw std::runtime_error("no launcher canvas");
    }
};

TEST_F(MainMenuLauncherTest, EveryButtonLoadsTheSceneTypedInTheLevelFieldThroughTheLoadingScreen) {
    struct Case {
        const char* button;
        Vector2 at;
        const char* typed;
    } cases[] = {
        {"Fire", {-300, -200}, "Dungeon2"},
        {"Water", {0, -200}, "Dungeon1"},
        {"Rainbow", {300, -200}, "Dungeon2"},
    };
    container->ElementalType = EElementType::Lava;
    const auto profile = container->PlayerProfile;
    const std::int32_t coins = profile->coins;
    OpenLauncher();
    for (const Case& c : cases) {
        TypeLevel(c.typed);
        ASSERT_EQ(FieldAt("LevelNumber").Text(), c.typed);
        Tap(c.at);
        EXPECT_EQ(Loader().TargetScene(), c.typed) << c.button;
        EXPECT_EQ(world.ActiveScene().Name(), "LoadingScreen") << c.button;
        Run(0.7f);
        EXPECT_EQ(world.ActiveScene().Name(), c.typed) << c.button;
    }
    EXPECT_EQ(container->ElementalType, EElementType::Lava) << "the launch equips nothing";
    EXPECT_EQ(container->PlayerProfile, profile);
    EXPECT_EQ(profile->coins, coins);
    EXPECT_EQ(FieldAt("AccountLevel").Text(), "7") << "the level fields are not read";
    EXPECT_EQ(Saved(), nullptr) << "nor is anything saved";
}

TEST_F(MainMenuLauncherTest, TheNameIsPassedOnExactlyAsTyped) {
    OpenLauncher();
    TypeLevel(" Dungeon1");
    Tap({0, -200});
    EXPECT_EQ(Loader().TargetScene(), " Dungeon1");
    Run(0.7f);
    // No scene has that name: the loader reports it and goes back to the launcher.
    EXPECT_EQ(world.ActiveScene().Name(), "Launcher");
    EXPECT_EQ(Loader().Phase(), TopDown::LoadPhase::Idle);
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    for (const std::string& error : errors)
        EXPECT_NE(error.find("' Dungeon1'"), std::string::npos) << error;
    log.Clear();
}

} // namespace
