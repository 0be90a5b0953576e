#pragma once

#include "engine/core/Math.hpp"
#include "engine/physics/LayerMask.hpp"

namespace Engine {

class Collider;
class PhysicsWorld;

/// What a move did.
struct MoveResult {
    Vector3 moved;        ///< the displacement the object actually made
    bool blocked = false; ///< a solid collider took away part of the requested move
};

/// Moves `body`'s object by `displacement`, stopped by the solid colliders on layers in `mask` (and that
/// the layer collision settings let meet the body's layer) and sliding along them. The move is made in
/// steps of half the body's inner radius so that it cannot pass through a wall, each step followed by
/// pushing the body out of what it overlaps. Height is moved as asked and never blocked. Triggers and the
/// colliders of the object and its descendants never block; a body of (nearly) zero size moves in one step.
MoveResult MoveAndSlide(PhysicsWorld& physics, Collider& body, Vector3 displacement, LayerMask mask);

} // namespace Engine
