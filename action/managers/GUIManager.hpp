#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/timer/Disposable.hpp"

#include <boost/describe.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace TopDown {

/// A screen of the scene under the name that code and authored calls show it by.
struct NamedScreen {
    std::string name;
    Engine::Ref<Engine::GameObject> screen;
};
BOOST_DESCRIBE_STRUCT(NamedScreen, (), (name, screen))

/// The scene's screen switch ("TopDown.GUIManager"): its screens are scene objects, each under a name,
/// that it makes active and inactive. The framework shows three by name: `PauseScreen` while the game is
/// paused, `DeathScreen` `deathScreenDelay` after a player's death (a respawn before then cancels it) and
/// `WinScreen` when the level is won; a scene may list more under names of its own.
class GUIManager : public Engine::Component {
public:
    /// A screen that the framework shows by name is missing, or active at the start.
    std::vector<Engine::SetupProblem> CheckSetup() const override;
    static constexpr const char* PauseScreen = "pause";
    static constexpr const char* DeathScreen = "death";
    static constexpr const char* WinScreen = "win";

    /// The scene's screens; the first of a name is the one shown.
    std::vector<NamedScreen> screens;
    /// Seconds of game time between a player's death and its death screen.
    float deathScreenDelay = 1.0f;

    /// The scene's GUI manager: the first active one in the loaded scenes, or null.
    static GUIManager* Instance(Engine::World& world);

    /// The object of the screen called `name`, or null when there is none.
    Engine::GameObject* Screen(std::string_view name) const;
    /// Make the named screen's object active or inactive; nothing for a name without a screen.
    void Show(const std::string& name) { Switch(name, true); }
    void Hide(const std::string& name) { Switch(name, false); }
    /// Whether a death screen is waiting out its delay.
    bool DeathScreenPending() const { return !pendingDeathScreen.IsDisposed(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Switch(std::string_view name, bool active) const;

    Engine::Disposable pendingDeathScreen;

    BOOST_DESCRIBE_CLASS(GUIManager, (Engine::Component), (screens, deathScreenDelay, Show, Hide), (), ())
};

} // namespace TopDown
