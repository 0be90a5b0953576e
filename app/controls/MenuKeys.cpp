#include "app/controls/MenuKeys.hpp"

#include "app/controls/MoveAxes.hpp"
#include "engine/ui/UiFocus.hpp"

namespace Controls {

std::optional<MenuAction> MenuKeys::ActionOf(MenuKey key, bool shift, bool repeat) {
    switch (key) {
    case MenuKey::Up:
        return MenuAction::FocusUp;
    case MenuKey::Down:
        return MenuAction::FocusDown;
    case MenuKey::Left:
        return MenuAction::FocusLeft;
    case MenuKey::Right:
        return MenuAction::FocusRight;
    case MenuKey::Tab:
        return shift ? MenuAction::FocusPrevious : MenuAction::FocusNext;
    default:
        break;
    }
    // A held key repeats; one press is one click, one way back or one pause request.
    if (repeat)
        return std::nullopt;
    switch (key) {
    case MenuKey::Enter:
    case MenuKey::Space:
        return MenuAction::Press;
    case MenuKey::F:
        return MenuAction::SecondPress;
    case MenuKey::Escape:
    case MenuKey::Back:
        return MenuAction::BackOrPause;
    default:
        return std::nullopt;
    }
}

void MenuKeys::Do(Engine::World& world, MenuAction action) {
    Engine::UiFocus& focus = world.Service<Engine::UiFocus>();
    switch (action) {
    case MenuAction::FocusUp:
        focus.Move({0, 1});
        break;
    case MenuAction::FocusDown:
        focus.Move({0, -1});
        break;
    case MenuAction::FocusLeft:
        focus.Move({-1, 0});
        break;
    case MenuAction::FocusRight:
        focus.Move({1, 0});
        break;
    case MenuAction::FocusNext:
        focus.Next(1);
        break;
    case MenuAction::FocusPrevious:
        focus.Next(-1);
        break;
    case MenuAction::Press:
        focus.Press();
        break;
    case MenuAction::SecondPress:
        focus.PressAlternate();
        break;
    case MenuAction::BackOrPause:
        if (focus.ShowsBack())
            focus.Back();
        else
            world.Service<MoveAxes>().RequestPause();
        break;
    }
}

void MenuKeys::Press(Engine::World& world, MenuKey key, bool shift, bool repeat) {
    if (const std::optional<MenuAction> action = ActionOf(key, shift, repeat))
        Do(world, *action);
}

} // namespace Controls
