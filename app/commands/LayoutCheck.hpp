#pragma once

#include "engine/core/Math.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class World;
}

namespace App {

/// The window shapes, in pixels, that every screen must fit: phones upright, narrow and squarish desktop
/// windows, and landscape screens up to an ultra-wide one.
inline constexpr Engine::Vector2 StandardShapes[] = {{540, 960},  {720, 1280}, {1080, 2400}, {700, 960},
                                                     {1000, 800}, {1280, 720}, {1920, 1080}, {2560, 1080}};

/// Lays out the UI of the world's loaded scene at every standard shape and reports, one line each (starting
/// with `label`), every visible item (an image or a text) that reaches outside the window, and every two
/// items that overlap although neither holds the other and both show at once. Items of a screen that is
/// hidden as authored (a victory screen, the laboratory) are checked among themselves, as the screen
/// shows them. Below a rect mask only the part inside the mask counts (a list scrolls beyond it). The health
/// bars (below the object tagged "HealthBar") follow the fight and are left out. Leaves the screen at its
/// last standard shape.
std::vector<std::string> LayoutProblems(Engine::World& world, std::string_view label);

} // namespace App
