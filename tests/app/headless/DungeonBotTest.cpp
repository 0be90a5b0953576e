#include "app/headless/DungeonBot.hpp"

#include "action/managers/GUIManager.hpp"
#include "action/managers/GUIScreen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiTypes.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace HeadlessTests {

namespace {

/// A screen that the framework and the bot have never heard of, written as the game writes its own: it
/// declares a button that is not on screen, then the one that takes the bonus and closes it.
class UIBonus : public Engine::Component, public TopDown::GUIScreen {
public:
    std::vector<TopDown::ScreenButton> Buttons() const override {
        return {{hidden, "the hidden button", TopDown::ScreenButton::OfferSeconds},
                {take, "take on the bonus screen", TopDown::ScreenButton::OfferSeconds}};
    }
    Engine::Button* hidden = nullptr;
    Engine::Button* take = nullptr;
};

class DungeonBotTest : public ::testing::Test {
protected:
    DungeonBotTest() {
        Engine::RegisterUiTypes();
        world.Service<Engine::Screen>().SetSize({500, 1000});
        world.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
        Engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>().SetReferenceSize({1000, 2000});
        gui = &canvas.AddComponent<TopDown::GUIManager>();

        Engine::GameObject& screen = Rect("Bonus", canvas, {1000, 2000});
        bonus = &screen.AddComponent<UIBonus>();
        bonus->hidden = &Rect("Hidden", screen, {100, 100}).AddComponent<Engine::Button>();
        bonus->hidden->Owner().SetActive(false);
        bonus->take = &Rect("Take", screen, {100, 100}).AddComponent<Engine::Button>();
        // The game's own registration: a scene lists its screens under names of its own.
        gui->screens.push_back({"bonus", &screen});
        screen.SetActive(false);
        taking = bonus->take->OnClick().AddListener([this] {
            ++taken;
            gui->Hide("bonus");
        });
    }

    Engine::GameObject& Rect(const std::string& name, Engine::GameObject& parent, Engine::Vector2 size) {
        Engine::GameObject& object = world.CreateObject(name, &parent);
        object.AddComponent<Engine::RectTransform>().SetSizeDelta(size);
        object.AddComponent<Engine::Image>();
        return object;
    }
    /// Frames as the headless run makes them: the bot looks, its finger moves, the world ticks.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            EXPECT_FALSE(bot.Act());
            pointer.Step();
            world.Tick(1.0f / 60);
        }
    }

    Engine::World world;
    TopDown::GUIManager* gui = nullptr;
    UIBonus* bonus = nullptr;
    int taken = 0;
    Engine::Connection taking;
    std::ostringstream out;
    Headless::EventLog log{out, world.Time()};
    Headless::BotPointer pointer{world};
    Headless::DungeonBot bot{world, log, pointer, std::make_shared<Engine::Vector2>()};
};

TEST_F(DungeonBotTest, AScreenTheGameAddsIsShownByNameAndPressedByTheButtonItDeclares) {
    Frames(10);
    gui->Show("bonus");
    EXPECT_TRUE(bonus->Owner().ActiveSelf());
    // Seen at the next look, pressed once it has shown for the declared time.
    Frames(29);
    EXPECT_EQ(out.str(), "") << "not before the declared 0.5 s";
    Frames(4);
    EXPECT_EQ(out.str(), "[    0.67 s] bot: taps take on the bonus screen\n");
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(bonus->Owner().ActiveSelf()) << "the press went through the screen's own button";
    Frames(200);
    EXPECT_EQ(taken, 1) << "a screen that is gone is pressed no more";
}

} // namespace

} // namespace HeadlessTests
