#pragma once

#include "engine/core/World.hpp"

#include <optional>

namespace Controls {

/// The keys that work the menus, named apart from any front-end's key codes: each front-end says which
/// of its keys these are, `MenuKeys` alone says what they do.
enum class MenuKey {
    Up,
    Down,
    Left,
    Right,
    Tab,
    Enter, ///< either Enter key
    Space,
    F,
    Escape,
    Back, ///< a phone's Back key
};

/// What a key (or a controller's button) does in the menus.
enum class MenuAction {
    FocusUp,
    FocusDown,
    FocusLeft,
    FocusRight,
    FocusNext,
    FocusPrevious,
    Press,       ///< the focused control
    SecondPress, ///< of the focused control: a card goes to the hero
    BackOrPause, ///< the screen's way back where one shows, else the pause screen
};

/// The menus worked by keys: arrows and Tab (Shift+Tab back) move `Engine::UiFocus`, Enter and Space
/// press the focused control, F gives it the second press, Esc and Back take the screen's way back or
/// else ask for the pause (`MoveAxes::RequestPause`). A key held until it repeats moves the focus again,
/// but presses and goes back only once.
class MenuKeys {
public:
    /// What `key` means, if anything, with Shift held or not and as its first press or a repeat.
    static std::optional<MenuAction> ActionOf(MenuKey key, bool shift, bool repeat);
    /// Does `action` in `world`.
    static void Do(Engine::World& world, MenuAction action);
    /// A key went down: does what it means.
    static void Press(Engine::World& world, MenuKey key, bool shift, bool repeat);
};

} // namespace Controls
