#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"

#include <optional>

namespace Headless {

/// Whether `object` is `ancestor` or lies below it.
bool IsWithin(const Engine::GameObject& object, const Engine::GameObject& ancestor);

/// A screen point at which a press reaches `target` (the topmost graphic there is `target` or lies below
/// it): its rectangle's centre if nothing covers it, else another point of a grid over the rectangle; none
/// when the object has no rectangle, lies off the screen or is covered everywhere on the grid.
std::optional<Engine::Vector2> PressPoint(Engine::World& world, const Engine::GameObject& target);

} // namespace Headless
