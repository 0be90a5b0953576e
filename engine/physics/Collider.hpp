#pragma once

#include "engine/core/Component.hpp"
#include "engine/physics/PlanarShape.hpp"

#include <boost/describe.hpp>
#include <cstdint>

namespace Engine {

/// The base of the shapes that take part in physics: a footprint in the ground plane (heights are
/// ignored), the layer of its scene object, and whether it is a trigger. A collider is in the world's
/// `PhysicsWorld` while it is enabled and its object active; the physics sees changes of its transform,
/// layer and trigger flag at its next step (or `PhysicsWorld::SyncTransforms`).
class Collider : public Component {
public:
    /// A trigger reports what overlaps it and never blocks; a solid collider blocks moves and rays.
    bool isTrigger = false;
    /// The shape's centre in the object's local frame.
    Vector3 center;

    /// The footprint as placed now, read from the object's transform.
    virtual PlanarShape WorldShape() const = 0;
    /// The collider's own measures besides `center` (a sphere's radius, a box's size): with the transform
    /// and `center` they make the footprint, so the physics reads it again only when one of them changed.
    virtual Vector3 Measures() const = 0;
    /// The layer of the collider's scene object.
    int Layer() const { return Owner().layer; }

protected:
    Collider() = default;
    void OnEnable() final;
    void OnDisable() final;

    /// The object's turn about the vertical axis, in degrees.
    float WorldYaw() const;

private:
    friend class PhysicsWorld;
    static constexpr uint32_t NoProxy = 0xFFFFFFFFu;
    uint32_t proxy = NoProxy; // slot in the physics world while registered

    BOOST_DESCRIBE_CLASS(Collider, (Component), (isTrigger, center), (), ())
};

} // namespace Engine
