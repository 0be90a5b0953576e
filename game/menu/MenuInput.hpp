#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Guard.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/EventSystem.hpp"

#include <functional>
#include <string_view>

namespace Tessivar::MainMenu {

/// Switches the menu's input off for as long as the returned guard is held: a menu sequence holds it as a
/// local, so that input comes back however the sequence ends. A missing event system is logged as an error
/// of `owner`, and then there is no input to switch.
Engine::Guard MenuInputOff(const Engine::Component& owner, const Engine::Ref<Engine::EventSystem>& system);

/// Runs one menu step at once (an upgrade, a tutorial step) with the scene's input off: a failure inside
/// is logged once, naming the step and `owner`, and input comes back.
void RunWithInputOff(const Engine::Component& owner, std::string_view step,
                     const std::function<void()>& action);

} // namespace Tessivar::MainMenu
