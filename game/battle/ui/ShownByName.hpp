#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/SetupProblem.hpp"

#include <vector>

namespace Tessivar::Battle::UI {

/// The set-up check of a screen that the GUI manager shows by name: a GUI manager that shows another
/// object under `name` never shows `screen`.
std::vector<Engine::SetupProblem> ShownByName(const Engine::Component& screen, const char* name);

} // namespace Tessivar::Battle::UI
