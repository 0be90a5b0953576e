#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"

#include <optional>
#include <vector>

namespace Headless {

/// Whether `object` is `ancestor` or lies below it.
bool IsWithin(const Engine::GameObject& object, const Engine::GameObject& ancestor);

/// A screen point at which a press reaches `target` (the topmost graphic there is `target` or lies below
/// it): its rectangle's centre if nothing covers it, else another point of a grid over the rectangle; none
/// when the object has no rectangle, lies off the screen or is covered everywhere on the grid.
std::optional<Engine::Vector2> PressPoint(Engine::World& world, const Engine::GameObject& target);

/// Which buttons count.
enum class Interactable {
    Only, ///< those a tap can press now
    Any,  ///< also those switched off for the moment
};

/// The active buttons in the subtrees of `roots` whose authored click listeners call a method of
/// `callee`, in hierarchy order; by default only those a tap can press now.
std::vector<Engine::Button*> ButtonsCalling(const Engine::Object& callee,
                                            const std::vector<Engine::GameObject*>& roots,
                                            Interactable which = Interactable::Only);

/// The same over every loaded scene.
std::vector<Engine::Button*> ButtonsCalling(const Engine::Object& callee, Engine::World& world,
                                            Interactable which = Interactable::Only);

} // namespace Headless
