#include "engine/physics/PlanarShape.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

bool Bounds2::IsValid() const {
    return !std::isnan(min.x) && !std::isnan(min.y) && !std::isnan(max.x) && !std::isnan(max.y);
}

OrientedBox OrientedBox::Turned(Vector2 center, Vector2 halfSize, float yawDegrees) {
    // A turn by yaw about y takes local x to (cos, -sin) and local z to (sin, cos) in (x, z).
    float c = std::cos(yawDegrees * DegToRad);
    float s = std::sin(yawDegrees * DegToRad);
    return {center, halfSize, {c, -s}, {s, c}};
}

Bounds2 BoundsOf(const PlanarShape& shape) {
    if (const auto* circle = std::get_if<Circle>(&shape))
        return Bounds2::Around(circle->center, {circle->radius, circle->radius});
    const auto& box = std::get<OrientedBox>(shape);
    Vector2 half{std::abs(box.axisX.x) * box.halfSize.x + std::abs(box.axisZ.x) * box.halfSize.y,
                 std::abs(box.axisX.y) * box.halfSize.x + std::abs(box.axisZ.y) * box.halfSize.y};
    return Bounds2::Around(box.center, half);
}

Vector2 CenterOf(const PlanarShape& shape) {
    return std::visit([](const auto& s) { return s.center; }, shape);
}

PlanarShape Translated(const PlanarShape& shape, Vector2 offset) {
    PlanarShape moved = shape;
    std::visit([&](auto& s) { s.center = s.center + offset; }, moved);
    return moved;
}

float InnerRadius(const PlanarShape& shape) {
    if (const auto* circle = std::get_if<Circle>(&shape))
        return circle->radius;
    const auto& box = std::get<OrientedBox>(shape);
    return std::min(box.halfSize.x, box.halfSize.y);
}

} // namespace Engine
