#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/SetupProblem.hpp"

#include <vector>

namespace Tessivar::Battle::UI {

/// The set-up check of a screen that the GUI manager shows by name: the scene's GUI manager must show
/// `screen`'s object under `name`, or the screen never appears.
std::vector<Engine::SetupProblem> ShownByName(const Engine::Component& screen, const char* name);

} // namespace Tessivar::Battle::UI
