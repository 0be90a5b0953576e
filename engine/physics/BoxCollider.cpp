#include "engine/physics/BoxCollider.hpp"

#include <cmath>

namespace Engine {

PlanarShape BoxCollider::WorldShape() const {
    const Transform& t = Owner().transform;
    Vector3 s = t.LossyScale();
    Vector2 half{std::abs(size.x * s.x) * 0.5f, std::abs(size.z * s.z) * 0.5f};
    return OrientedBox::Turned(Planar(t.TransformPoint(center)), half, WorldYaw());
}

} // namespace Engine
