#pragma once

#include "engine/core/Component.hpp"

#include <functional>
#include <string_view>

namespace Tessivar::Battle::UI {

/// Runs one step of a screen's work. A failure (above all a missing authored reference) is logged as the
/// engine's error text naming the step, the screen and its object, and the screen goes on with its next
/// step, so that a missing sound cannot keep rewards from being paid or a button from being wired.
/// Returns whether the step succeeded.
bool RunStep(const Engine::Component& screen, std::string_view step, const std::function<void()>& action);

} // namespace Tessivar::Battle::UI
