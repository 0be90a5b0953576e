#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/World.hpp"

namespace Headless {

/// Who moves the hero at the window.
enum class HeroControl {
    Keys, ///< the keys, sticks or d-pad, through the desktop front-end's `MoveAxes`
    Bot,  ///< the bot's own pilot, left as it is
};

/// The window's wiring of the game while it lives: Esc (or the Back key, or a controller's Start) toggles
/// the framework's pause, and with `HeroControl::Keys` the keyboard axes become the hero's pilot.
class WindowControls {
public:
    WindowControls(Engine::World& world, HeroControl control);
    ~WindowControls();
    WindowControls(const WindowControls&) = delete;
    WindowControls& operator=(const WindowControls&) = delete;

private:
    Engine::World& world;
    HeroControl control;
    Engine::Connection pause;
};

} // namespace Headless
