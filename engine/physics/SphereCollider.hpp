#pragma once

#include "engine/physics/Collider.hpp"

namespace Engine {

/// A sphere, seen by the physics as the disc of its radius in the ground plane. The radius grows with the
/// largest of the object's scale factors; a negative radius counts as 0.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    PlanarShape WorldShape() const override;
    Vector3 Measures() const override { return {radius, 0, 0}; }

    BOOST_DESCRIBE_CLASS(SphereCollider, (Collider), (radius), (), ())
};

} // namespace Engine
