#include "engine/render/Bounds.hpp"

namespace Engine {

bool Bounds::Contains(Vector3 point) const {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

} // namespace Engine
