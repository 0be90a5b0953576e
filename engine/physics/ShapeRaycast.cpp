#include "engine/physics/ShapeRaycast.hpp"

#include <cmath>
#include <limits>

namespace Engine {

namespace {

std::optional<ShapeHit> RayCircle(const Circle& circle, Vector2 origin, Vector2 dir, float maxDistance) {
    Vector2 oc = origin - circle.center;
    float rr = circle.radius * circle.radius;
    if (Dot(oc, oc) < rr)
        return std::nullopt; // starts inside
    float b = Dot(oc, dir);
    // The half chord from the ray's closest approach; measured this way it keeps its precision far from
    // the circle, where b * b - c would cancel.
    Vector2 across = oc - dir * b;
    float disc = rr - Dot(across, across);
    if (!(disc > 0))
        return std::nullopt; // misses or grazes
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance)
        return std::nullopt;
    Vector2 at = origin + dir * t - circle.center;
    float len = std::sqrt(Dot(at, at));
    return ShapeHit{t, len > 0 ? at * (1.0f / len) : dir * -1.0f};
}

std::optional<ShapeHit> RayBox(const OrientedBox& box, Vector2 origin, Vector2 dir, float maxDistance) {
    Vector2 o = box.ToLocal(origin);
    Vector2 d{Dot(dir, box.axisX), Dot(dir, box.axisZ)};
    const float os[] = {o.x, o.y};
    const float ds[] = {d.x, d.y};
    const float hs[] = {box.halfSize.x, box.halfSize.y};
    if (std::abs(os[0]) < hs[0] && std::abs(os[1]) < hs[1])
        return std::nullopt; // starts inside
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    Vector2 normal;
    for (int i = 0; i < 2; ++i) {
        if (ds[i] == 0) {
            if (!(std::abs(os[i]) < hs[i]))
                return std::nullopt; // runs outside this slab, or along its edge
            continue;
        }
        float t1 = (-hs[i] - os[i]) / ds[i];
        float t2 = (hs[i] - os[i]) / ds[i];
        if (t1 > t2)
            std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            Vector2 local =
                i == 0 ? Vector2{ds[i] > 0 ? -1.0f : 1.0f, 0} : Vector2{0, ds[i] > 0 ? -1.0f : 1.0f};
            normal = box.DirectionToWorld(local);
        }
        if (t2 < exit)
            exit = t2;
    }
    if (!(enter < exit) || enter < 0 || enter > maxDistance)
        return std::nullopt;
    return ShapeHit{enter, normal};
}

} // namespace

std::optional<ShapeHit> Raycast(const PlanarShape& shape, Vector2 origin, Vector2 direction,
                                float maxDistance) {
    if (const auto* circle = std::get_if<Circle>(&shape))
        return RayCircle(*circle, origin, direction, maxDistance);
    return RayBox(std::get<OrientedBox>(shape), origin, direction, maxDistance);
}

} // namespace Engine
