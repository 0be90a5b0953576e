#pragma once

#include "action/character/Character.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

#include <boost/describe.hpp>

namespace TopDown {

/// The game-wide state of the framework ("TopDown.GameManager"): pausing and the character carried over
/// between scenes. Pausing sets the time scale to 0 and shows the GUI manager's pause screen; resuming
/// restores the time scale from before the pause. Hears the pause, unpause and toggle-pause events.
class GameManager : public Engine::Component {
public:
    /// A character template carried over from an earlier scene; when set, the level manager creates it
    /// in place of its own playable characters. Normally empty.
    Engine::Ref<Character> storedCharacter;
    /// Moves this manager (a root object) to the persistent scene at creation, so that it and its stored
    /// character outlive scene loads; a later scene's manager that finds one there removes its own object.
    bool surviveSceneLoads = false;

    /// The world's game manager: the one kept across loads if any, else the first active one; or null.
    static GameManager* Instance(Engine::World& world);

    /// Whether this manager has paused the game.
    bool Paused() const { return paused; }
    /// Freezes game time and shows the pause screen; nothing when paused already.
    void Pause();
    /// Restores the time scale from before the pause and hides the pause screen; nothing when running.
    void UnPause();
    /// Pauses a running game, resumes a paused one.
    void TogglePause();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    float timeScaleBeforePause = 1.0f;
    bool paused = false;

    BOOST_DESCRIBE_CLASS(GameManager, (Engine::Component),
                         (storedCharacter, surviveSceneLoads, Pause, UnPause, TogglePause), (), ())
};

} // namespace TopDown
