#pragma once

#include "engine/physics/Collider.hpp"

namespace Engine {

/// A box, seen by the physics as its x/z rectangle turned with the object about the vertical axis (other
/// turns are ignored). The sides scale with the object's x and z scale; negative sizes count as positive.
class BoxCollider final : public Collider {
public:
    Vector3 size = Vector3::One();

    PlanarShape WorldShape() const override;
    Vector3 Measures() const override { return size; }

    BOOST_DESCRIBE_CLASS(BoxCollider, (Collider), (size), (), ())
};

} // namespace Engine
