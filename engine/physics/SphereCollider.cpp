#include "engine/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

PlanarShape SphereCollider::WorldShape() const {
    const Transform& t = Owner().transform;
    Vector3 s = t.LossyScale();
    float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return Circle{Planar(t.TransformPoint(center)), std::max(radius, 0.0f) * scale};
}

} // namespace Engine
