#pragma once

#include "MenuFixture.hpp"
#include "action/managers/LoadingSceneManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/media/Animator.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/system/DateTime.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/menu/LocalClock.hpp"
#include "game/menu/UIElementItem.hpp"
#include "game/menu/UIMainMenu.hpp"
#include "game/menu/UITutorial.hpp"
#include "game/menu/UIUpgradePanel.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace MenuTests {

using Tessivar::MainMenu::LocalClock;
using Tessivar::MainMenu::UIElementItem;
using Tessivar::MainMenu::UIMainMenu;
using Tessivar::MainMenu::UITutorial;
using Tessivar::MainMenu::UIUpgradePanel;

/// The menu scene "Main" of the fixtures (menu, laboratory, upgrade panel, tutorial), with the clock set
/// to `Start`, dungeon scenes "Dungeon1" and "Dungeon2" made in code, and the loading screen of the
/// fixtures (up for 0.5 s). The profile is past the tutorial, its last help a minute ago. The scene opens
/// with `Open()`, so a test can shape the profile first.
///
/// Canvas points (the menu's and the tutorial's canvases alike): the cards sit in a row from (-300, -600),
/// 220 apart; the hero area is canvas x in (-200, 300), y in (100, 600).
class MainSceneFixture : public MenuFixture {
protected:
    static constexpr Engine::Vector2 HelpButton{-400, 860};
    static constexpr Engine::Vector2 LaboratoryButton{400, -300};
    static constexpr Engine::Vector2 LaboratoryCloseButton{400, 800};
    static constexpr Engine::Vector2 RevertButton{400, 0};
    static constexpr Engine::Vector2 PanelCloseButton{400, 800};
    static constexpr Engine::Vector2 PanelUpgradeButton{0, -700};
    static constexpr Engine::Vector2 OverHero{50, 350};

    MainSceneFixture() {
        clock.Set(Start());
        Profile().helpTime = Start() - Engine::TimeSpan::FromMinutes(1);
        // Past the tutorial, unless a test says otherwise.
        Profile().tutorial = 3;
        for (const char* name : {"Dungeon1", "Dungeon2"})
            world.RegisterScene(name, [name](Engine::World& w, Engine::Scene&) {
                w.CreateObject(name + std::string("Root"));
            });
    }

    /// A step that threw is only logged by the frame loop: no test may pass over one unseen.
    void TearDown() override { EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{}); }

    static Engine::DateTime Start() {
        return Engine::DateTime::FromParts({.year = 2026, .month = 5, .day = 1, .hour = 12},
                                           Engine::DateTimeKind::Local);
    }

    /// Loads "Main" and runs its first frame.
    void Open() {
        world.LoadScene("Main");
        Frame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    /// Frames for about `seconds` of game time from now.
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / Step))); }
    /// Game time now; a mark for `RunUntil`.
    double Now() const { return world.Time().time; }
    /// Frames until at least `seconds` of game time have passed since `mark`.
    void RunUntil(double mark, double seconds) {
        while (world.Time().time - mark < seconds - 1e-9)
            Frame();
    }

    UIMainMenu& Menu() { return Get<UIMainMenu>("Menu"); }
    UITutorial& Tutorial() { return Get<UITutorial>("Tutorial"); }
    UIUpgradePanel& Panel() { return Get<UIUpgradePanel>("Canvas/UpgradePanel"); }
    Engine::Animator& Hero() { return Get<Engine::Animator>("Hero"); }
    bool Shown(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    std::string Text(const std::string& path) { return Get<Engine::TextLabel>(path).Text(); }

    /// The live cards of the menu, in the order the menu made them.
    std::vector<UIElementItem*> Cards() {
        std::vector<UIElementItem*> cards;
        for (const auto& item : Menu().ElementItems())
            if (UIElementItem* card = item.Get(); card && !card->Owner().IsDestroyPending())
                cards.push_back(card);
        return cards;
    }
    std::vector<EElementType> CardElements() {
        std::vector<EElementType> elements;
        for (UIElementItem* card : Cards())
            elements.push_back(card->Element());
        return elements;
    }
    /// The cards' availability, in card order.
    std::vector<bool> CardsAvailable() {
        std::vector<bool> available;
        for (UIElementItem* card : Cards())
            available.push_back(card->Available());
        return available;
    }
    /// Where the card of `type` sits, on the canvas.
    Engine::Vector2 CardAt(EElementType type) {
        for (UIElementItem* card : Cards())
            if (card->Element() == type) {
                const Engine::Vector3 at = card->Owner().transform.LocalPosition();
                return {at.x - 300, at.y - 600};
            }
        throw std::runtime_error("no card of that element");
    }
    /// Presses at `from`, moves through `path` a frame each, and releases at the last point.
    void Drag(Engine::Vector2 from, const std::vector<Engine::Vector2>& path) {
        input.PointerDown(ToScreen(from));
        Frame();
        for (Engine::Vector2 at : path) {
            input.PointerMove(ToScreen(at));
            Frame();
        }
        input.PointerUp(ToScreen(path.empty() ? from : path.back()));
        Frame();
    }
    /// The names of the hero's states since the scene opened, oldest first.
    std::vector<std::string> HeroStates() {
        std::vector<std::string> states;
        for (const auto& change : Hero().StateHistory())
            states.push_back(change.state);
        return states;
    }
    bool InputOn() { return input.InputReachesUi(); }
    TopDown::LoadingSceneManager& Loader() { return world.Service<TopDown::LoadingSceneManager>(); }

    LocalClock& clock = world.Service<LocalClock>();
    Engine::CaptureLog log;
};

} // namespace MenuTests
