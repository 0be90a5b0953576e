#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/timer/Disposable.hpp"

#include <boost/describe.hpp>

namespace TopDown {

/// The scene's screen switch ("TopDown.GUIManager"): the pause, death and win screens are scene objects
/// that it makes active and inactive. A player's death shows the death screen after `deathScreenDelay`;
/// a respawn before then cancels it.
class GUIManager : public Engine::Component {
public:
    /// Shown while the game is paused.
    Engine::Ref<Engine::GameObject> pauseScreen;
    /// Shown after a player character died.
    Engine::Ref<Engine::GameObject> deathScreen;
    /// Shown when the level is won.
    Engine::Ref<Engine::GameObject> winScreen;
    /// Seconds of game time between a player's death and its death screen.
    float deathScreenDelay = 1.0f;

    /// The scene's GUI manager: the first active one in the loaded scenes, or null.
    static GUIManager* Instance(Engine::World& world);

    /// Make the screen's object active or inactive; nothing for a screen that is not set.
    void ShowPauseScreen() { Switch(pauseScreen, true); }
    void HidePauseScreen() { Switch(pauseScreen, false); }
    void ShowDeathScreen() { Switch(deathScreen, true); }
    void HideDeathScreen() { Switch(deathScreen, false); }
    void ShowWinScreen() { Switch(winScreen, true); }
    void HideWinScreen() { Switch(winScreen, false); }
    /// Whether a death screen is waiting out its delay.
    bool DeathScreenPending() const { return !pendingDeathScreen.IsDisposed(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void Switch(const Engine::Ref<Engine::GameObject>& screen, bool active);

    Engine::Disposable pendingDeathScreen;

    BOOST_DESCRIBE_CLASS(GUIManager, (Engine::Component),
                         (pauseScreen, deathScreen, winScreen, deathScreenDelay, ShowPauseScreen,
                          HidePauseScreen, ShowDeathScreen, HideDeathScreen, ShowWinScreen, HideWinScreen),
                         (), ())
};

} // namespace TopDown
