#pragma once

#include "app/desktop/PointerSpace.hpp"
#include "app/desktop/SdlHandles.hpp"
#include "engine/core/Math.hpp"

#include <SDL.h>
#include <map>
#include <optional>
#include <set>

namespace Engine {
class World;
}

namespace Desktop {

/// Hands SDL's input to the game:
///   - the left mouse button and one finger (the first that touches) to `Engine::UiInput` as one
///     pointer, also to `Frame::ButtonLooks`; mouse events that SDL makes up from touches, and touches it
///     makes up from the mouse, are ignored, so that nothing arrives twice; the same pointer to
///     `Controls::TouchJoystick`, which shows where it lands on the field;
///   - a touch makes the hints speak of touch (`Engine::InputStyle`), a key, a mouse press or a
///     controller's button of keys again;
///   - typed text and Backspace to the focused input field;
///   - W A S D (by key position) and the arrow keys, a controller's left stick and its d-pad to
///     `Controls::MoveAxes` (see `UpdateAxes`);
///   - the menu keys (arrows, Tab, Enter, Space, F, Esc, the phone's Back key) to `Controls::MenuKeys`,
///     which says what they do; a controller's d-pad moves the focus, its A presses, its X gives the
///     second press and its B goes back or pauses as those keys do; its Start asks for the pause screen
///     (`Controls::MoveAxes::RequestPause`);
///   - the mouse wheel to the scroll view under the pointer; Page Up and Page Down, a controller's
///     shoulder buttons and its right stick (one step each time it is pushed over) to every scroll view
///     that shows.
/// Controllers are opened as they are plugged in and closed when they go. Keys and sticks count as let
/// go when the window loses the focus, since their release would be reported to another window.
class InputRouter {
public:
    /// A stick closer to its centre than this share of its travel counts as centred.
    static constexpr float StickDeadZone = 0.2f;

    explicit InputRouter(Engine::World& world);
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    /// Hands one event on; `space` maps its pointer positions to screen points.
    void Handle(const SDL_Event& event, const PointerSpace& space);
    /// Writes the held keys and the sticks to `MoveAxes`; once per frame, before the frame's step.
    void UpdateAxes();

private:
    struct Stick {
        float x = 0, y = 0; // SDL's axes: y grows downwards
        bool up = false, down = false, left = false, right = false;
        float scrollX = 0, scrollY = 0; // the right stick
    };
    /// A right stick axis moved: one scroll step when it is pushed over halfway, none while it stays.
    void ScrollStick(float& held, float value, Engine::Vector2 direction);
    void Key(const SDL_KeyboardEvent& key);
    void ControllerButton(const SDL_ControllerButtonEvent& button);
    void ControllerAdded(int deviceIndex);
    void ControllerRemoved(SDL_JoystickID instance);
    bool Held(SDL_Scancode a, SDL_Scancode b) const;

    Engine::World& world;
    std::set<SDL_Scancode> heldKeys;
    std::optional<SDL_FingerID> finger;
    Engine::Vector2 mouse; // the last mouse point, in screen points
    std::map<SDL_JoystickID, Stick> sticks;
    std::map<SDL_JoystickID, ControllerPtr> controllers;
};

} // namespace Desktop
