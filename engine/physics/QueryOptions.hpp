#pragma once

namespace Engine {

/// Whether a query reports trigger colliders.
enum class TriggerHits { Include, Ignore };

/// Whether something exactly at a query's radius counts as inside it.
enum class Boundary {
    Exclusive, ///< only what is closer than the radius (an explosion spares a target exactly at its edge)
    Inclusive, ///< also what is exactly at the radius
};

/// What an overlap query measures its distance to.
enum class OverlapMeasure {
    Shape,          ///< the nearest point of the collider's footprint
    ObjectPosition, ///< the position of the collider's scene object, whatever its shape
};

/// How `PhysicsWorld::OverlapSphere` selects colliders.
struct OverlapOptions {
    Boundary boundary = Boundary::Exclusive;
    OverlapMeasure measure = OverlapMeasure::Shape;
    TriggerHits triggers = TriggerHits::Include;
};

/// Whether two layers' colliders meet in trigger reports and moves.
enum class LayerCollision { Collide, Ignore };

} // namespace Engine
