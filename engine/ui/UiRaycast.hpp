#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace Engine {

class World;

/// The topmost graphic under a screen point, or null. Root canvases are stacked by sort order (equal
/// orders by hierarchy order); inside a canvas, later objects in depth-first hierarchy order are on top,
/// so children cover their parent and later siblings cover earlier ones. Inactive objects, disabled
/// canvases and graphics, graphics that are not raycast targets and subtrees of a canvas group that
/// does not block raycasts are passed over, and so is what lies below a rect mask outside its rectangle. The event system is not consulted here.
GameObject* RaycastTop(World& world, Vector2 screen);

} // namespace Engine
