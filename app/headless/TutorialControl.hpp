#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"

#include <optional>

namespace Headless {

/// A control of the menu's tutorial that a tap can press now, and where.
struct TutorialTap {
    int step;               ///< the tutorial step that shows it (1 to 14)
    Engine::Button* button; ///< the control
    Engine::Vector2 point;  ///< a screen point whose press reaches it
};

/// What the tutorial shows to tap now: the first control of a shown step that calls the tutorial and a tap
/// can reach (none without one), and whether some such control shows at all, pressable now or not.
struct TutorialControls {
    std::optional<TutorialTap> tap;
    bool shown = false;
};

/// The tutorial's controls in the loaded scenes; none without a tutorial.
TutorialControls FindTutorialControls(Engine::World& world);

} // namespace Headless
