#include "app/desktop/InputRouter.hpp"

#include "app/controls/MenuKeys.hpp"
#include "app/controls/MoveAxes.hpp"
#include "app/controls/TouchJoystick.hpp"
#include "app/frame/ButtonLooks.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/InputStyle.hpp"
#include "engine/ui/UiInput.hpp"

#include <cmath>
#include <optional>
#include <string>

namespace Desktop {

namespace {
/// A stick axis as -1 to 1.
float AxisValue(Sint16 raw) {
    return std::fmax(-1.0f, static_cast<float>(raw) / 32767.0f);
}

/// The stick with its dead zone cut out, the rest of its travel stretched to cover 0 to 1 again.
Engine::Vector2 LiveStick(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    if (length <= InputRouter::StickDeadZone)
        return {};
    const float live =
        std::fmin(1.0f, (length - InputRouter::StickDeadZone) / (1 - InputRouter::StickDeadZone));
    return {x / length * live, y / length * live};
}
/// Which of the keys that work the menus SDL's key is, if any.
std::optional<Controls::MenuKey> MenuKeyOf(SDL_Scancode code) {
    switch (code) {
    case SDL_SCANCODE_UP:
        return Controls::MenuKey::Up;
    case SDL_SCANCODE_DOWN:
        return Controls::MenuKey::Down;
    case SDL_SCANCODE_LEFT:
        return Controls::MenuKey::Left;
    case SDL_SCANCODE_RIGHT:
        return Controls::MenuKey::Right;
    case SDL_SCANCODE_TAB:
        return Controls::MenuKey::Tab;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Controls::MenuKey::Enter;
    case SDL_SCANCODE_SPACE:
        return Controls::MenuKey::Space;
    case SDL_SCANCODE_F:
        return Controls::MenuKey::F;
    case SDL_SCANCODE_ESCAPE:
        return Controls::MenuKey::Escape;
    case SDL_SCANCODE_AC_BACK:
        return Controls::MenuKey::Back;
    default:
        return std::nullopt;
    }
}
} // namespace

InputRouter::InputRouter(Engine::World& ownerWorld) : world(ownerWorld) {
}

void InputRouter::Handle(const SDL_Event& event, const PointerSpace& space) {
    Engine::UiInput& input = world.Service<Engine::UiInput>();
    Controls::TouchJoystick& joystick = world.Service<Controls::TouchJoystick>();
    Engine::InputStyle& style = world.Service<Engine::InputStyle>();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            const Engine::Vector2 at =
                space.FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            style.SetTouch(false);
            input.PointerDown(at);
            joystick.Down(at);
            world.Service<Frame::ButtonLooks>().NotePress(at);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            mouse = space.FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            input.PointerMove(mouse);
            joystick.Move(mouse);
        }
        break;
    case SDL_MOUSEWHEEL: {
        // SDL's y grows away from the user, which shows what lies above.
        const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.Wheel(mouse, {sign * event.wheel.preciseX, -sign * event.wheel.preciseY});
        break;
    }
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            input.PointerUp(
                space.FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            joystick.Up();
        }
        break;
    case SDL_FINGERDOWN:
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID && !finger) {
            finger = event.tfinger.fingerId;
            const Engine::Vector2 at = space.FromTouch(event.tfinger.x, event.tfinger.y);
            style.SetTouch(true);
            input.PointerDown(at);
            joystick.Down(at);
            world.Service<Frame::ButtonLooks>().NotePress(at);
        }
        break;
    case SDL_FINGERMOTION:
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID && finger == event.tfinger.fingerId) {
            const Engine::Vector2 at = space.FromTouch(event.tfinger.x, event.tfinger.y);
            input.PointerMove(at);
            joystick.Move(at);
        }
        break;
    case SDL_FINGERUP:
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID && finger == event.tfinger.fingerId) {
            finger.reset();
            input.PointerUp(space.FromTouch(event.tfinger.x, event.tfinger.y));
            joystick.Up();
        }
        break;
    case SDL_TEXTINPUT:
        input.TypeText(event.text.text);
        break;
    case SDL_KEYDOWN:
        style.SetTouch(false);
        Key(event.key);
        break;
    case SDL_KEYUP:
        Key(event.key);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        Stick& stick = sticks[event.caxis.which];
        const float value = AxisValue(event.caxis.value);
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            stick.x = value;
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            stick.y = value;
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX)
            ScrollStick(stick.scrollX, value, {1, 0});
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
            ScrollStick(stick.scrollY, value, {0, 1});
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
        style.SetTouch(false);
        ControllerButton(event.cbutton);
        break;
    case SDL_CONTROLLERBUTTONUP:
        ControllerButton(event.cbutton);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        ControllerAdded(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        ControllerRemoved(event.cdevice.which);
        break;
    case SDL_WINDOWEVENT:
        // Keys and sticks let go of while another window has the focus never report it here.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            heldKeys.clear();
            joystick.Up();
            for (auto& [id, stick] : sticks)
                stick = {};
        }
        break;
    default:
        break;
    }
}

void InputRouter::Key(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    if (key.type == SDL_KEYUP) {
        heldKeys.erase(code);
        return;
    }
    heldKeys.insert(code);
    if (code == SDL_SCANCODE_BACKSPACE) {
        world.Service<Engine::UiInput>().EraseText();
        return;
    }
    if (const std::optional<Controls::MenuKey> menuKey = MenuKeyOf(code)) {
        // The arrows also steer the hero; the focus only matters where buttons show.
        Controls::MenuKeys::Press(world, *menuKey, (key.keysym.mod & KMOD_SHIFT) != 0, key.repeat != 0);
        return;
    }
    if (code == SDL_SCANCODE_PAGEUP || code == SDL_SCANCODE_PAGEDOWN)
        world.Service<Engine::UiInput>().Scroll({0, code == SDL_SCANCODE_PAGEUP ? -1.0f : 1.0f});
}

void InputRouter::ControllerButton(const SDL_ControllerButtonEvent& button) {
    const bool down = button.state == SDL_PRESSED;
    Stick& stick = sticks[button.which];
    const auto menu = [&](Controls::MenuAction action) {
        if (down)
            Controls::MenuKeys::Do(world, action);
    };
    switch (button.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        stick.up = down;
        menu(Controls::MenuAction::FocusUp);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        stick.down = down;
        menu(Controls::MenuAction::FocusDown);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        stick.left = down;
        menu(Controls::MenuAction::FocusLeft);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        stick.right = down;
        menu(Controls::MenuAction::FocusRight);
        break;
    case SDL_CONTROLLER_BUTTON_A:
        menu(Controls::MenuAction::Press);
        break;
    case SDL_CONTROLLER_BUTTON_B:
        menu(Controls::MenuAction::BackOrPause);
        break;
    case SDL_CONTROLLER_BUTTON_X:
        menu(Controls::MenuAction::SecondPress);
        break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        if (down)
            world.Service<Engine::UiInput>().Scroll(
                {button.button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER ? -1.0f : 1.0f, 0});
        break;
    case SDL_CONTROLLER_BUTTON_START:
        if (down)
            world.Service<Controls::MoveAxes>().RequestPause();
        break;
    default:
        break;
    }
}

void InputRouter::ScrollStick(float& held, float value, Engine::Vector2 direction) {
    constexpr float Over = 0.5f;
    const int before = held > Over ? 1 : held < -Over ? -1 : 0;
    const int now = value > Over ? 1 : value < -Over ? -1 : 0;
    held = value;
    if (now != 0 && now != before)
        world.Service<Engine::UiInput>().Scroll(direction * static_cast<float>(now));
}

void InputRouter::ControllerAdded(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(deviceIndex))
        return;
    ControllerPtr controller{SDL_GameControllerOpen(deviceIndex)};
    if (!controller) {
        Engine::Log::Warning(std::string("desktop: a game controller cannot be opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
    controllers[instance] = std::move(controller);
}

void InputRouter::ControllerRemoved(SDL_JoystickID instance) {
    sticks.erase(instance);
    controllers.erase(instance);
}

bool InputRouter::Held(SDL_Scancode a, SDL_Scancode b) const {
    return heldKeys.contains(a) || heldKeys.contains(b);
}

void InputRouter::UpdateAxes() {
    float x = 0, z = 0;
    x += (Held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) ? 1.0f : 0.0f) -
         (Held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT) ? 1.0f : 0.0f);
    z += (Held(SDL_SCANCODE_W, SDL_SCANCODE_UP) ? 1.0f : 0.0f) -
         (Held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN) ? 1.0f : 0.0f);
    for (const auto& [id, stick] : sticks) {
        const Engine::Vector2 live = LiveStick(stick.x, stick.y);
        x += live.x + (stick.right ? 1.0f : 0.0f) - (stick.left ? 1.0f : 0.0f);
        // Pushing a stick away from the player reads negative on SDL's axis: that is up the screen.
        z += -live.y + (stick.up ? 1.0f : 0.0f) - (stick.down ? 1.0f : 0.0f);
    }
    world.Service<Controls::MoveAxes>().Set(x, z);
}

} // namespace Desktop
