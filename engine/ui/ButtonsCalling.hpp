#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"

#include <vector>

namespace Engine {

/// Which buttons count.
enum class Pressable {
    Now, ///< those a tap can press now
    Any, ///< also those switched off for the moment
};

/// The active buttons in the subtrees of `roots` whose authored click listeners call a method of
/// `callee`, in hierarchy order; by default only those a tap can press now.
std::vector<Button*> ButtonsCalling(const Object& callee, const std::vector<GameObject*>& roots,
                                    Pressable which = Pressable::Now);

/// The same over every loaded scene.
std::vector<Button*> ButtonsCalling(const Object& callee, World& world, Pressable which = Pressable::Now);

} // namespace Engine
