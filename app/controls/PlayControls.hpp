#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/World.hpp"

namespace Controls {

/// Who moves the hero at the window or on the page.
enum class HeroControl {
    Keys, ///< the keys, sticks or d-pad, through `MoveAxes`
    Bot,  ///< the bot's own pilot, left as it is
};

/// The wiring of the game at a window or a page while it lives: Esc (or the Back key, or a controller's
/// Start) toggles the framework's pause, and with `HeroControl::Keys` the move axes become the hero's pilot.
class PlayControls {
public:
    PlayControls(Engine::World& world, HeroControl control);
    ~PlayControls();
    PlayControls(const PlayControls&) = delete;
    PlayControls& operator=(const PlayControls&) = delete;

private:
    Engine::World& world;
    HeroControl control;
    Engine::Connection pause;
};

} // namespace Controls
