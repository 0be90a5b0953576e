#include "engine/physics/ShapeOverlap.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

float Length(Vector2 v) {
    return std::sqrt(Dot(v, v));
}

std::optional<Contact> CircleCircle(const Circle& a, const Circle& b) {
    Vector2 d = a.center - b.center;
    float reach = a.radius + b.radius;
    float sq = Dot(d, d);
    if (!(sq < reach * reach))
        return std::nullopt;
    float dist = std::sqrt(sq);
    // Concentric discs have no preferred direction; any unit normal frees them.
    Vector2 normal = dist > 0 ? d * (1.0f / dist) : Vector2{1, 0};
    return Contact{normal, reach - dist};
}

std::optional<Contact> CircleBox(const Circle& a, const OrientedBox& b) {
    Vector2 local = b.ToLocal(a.center);
    Vector2 h = b.halfSize;
    bool inside = std::abs(local.x) < h.x && std::abs(local.y) < h.y;
    if (!inside) {
        Vector2 closest{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y)};
        Vector2 away = local - closest;
        float sq = Dot(away, away);
        if (!(sq < a.radius * a.radius))
            return std::nullopt;
        float dist = std::sqrt(sq);
        if (dist > 0)
            return Contact{b.DirectionToWorld(away * (1.0f / dist)), a.radius - dist};
        // The centre lies on an edge: push out through that edge.
        Vector2 n = std::abs(local.x) >= h.x ? Vector2{local.x < 0 ? -1.0f : 1.0f, 0}
                                             : Vector2{0, local.y < 0 ? -1.0f : 1.0f};
        return Contact{b.DirectionToWorld(n), a.radius};
    }
    // The centre is inside: leave through the nearest side.
    float toX = h.x - std::abs(local.x);
    float toZ = h.y - std::abs(local.y);
    if (toX <= toZ)
        return Contact{b.DirectionToWorld({local.x < 0 ? -1.0f : 1.0f, 0}), toX + a.radius};
    return Contact{b.DirectionToWorld({0, local.y < 0 ? -1.0f : 1.0f}), toZ + a.radius};
}

float ProjectedRadius(const OrientedBox& box, Vector2 axis) {
    return box.halfSize.x * std::abs(Dot(box.axisX, axis)) + box.halfSize.y * std::abs(Dot(box.axisZ, axis));
}

std::optional<Contact> BoxBox(const OrientedBox& a, const OrientedBox& b) {
    // Separating axes: the two sides of each box.
    const Vector2 axes[] = {a.axisX, a.axisZ, b.axisX, b.axisZ};
    Vector2 d = a.center - b.center;
    std::optional<Contact> best;
    for (Vector2 axis : axes) {
        float along = Dot(d, axis);
        float overlap = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::abs(along);
        if (!(overlap > 0))
            return std::nullopt;
        if (!best || overlap < best->depth)
            best = Contact{along < 0 ? axis * -1.0f : axis, overlap};
    }
    return best;
}

Contact Flipped(Contact c) {
    return {c.normal * -1.0f, c.depth};
}

std::optional<Contact> Dispatch(const PlanarShape& a, const PlanarShape& b) {
    const auto* ca = std::get_if<Circle>(&a);
    const auto* cb = std::get_if<Circle>(&b);
    if (ca && cb)
        return CircleCircle(*ca, *cb);
    if (ca)
        return CircleBox(*ca, std::get<OrientedBox>(b));
    if (cb) {
        auto c = CircleBox(*cb, std::get<OrientedBox>(a));
        return c ? std::optional<Contact>(Flipped(*c)) : std::nullopt;
    }
    return BoxBox(std::get<OrientedBox>(a), std::get<OrientedBox>(b));
}

} // namespace

std::optional<Contact> Penetration(const PlanarShape& a, const PlanarShape& b) {
    // Rounding can leave a zero depth where the exact shapes only touch; that is no overlap.
    auto c = Dispatch(a, b);
    return c && c->depth > 0 ? c : std::nullopt;
}

bool Overlaps(const PlanarShape& a, const PlanarShape& b) {
    return Penetration(a, b).has_value();
}

float SignedDistance(const PlanarShape& shape, Vector2 point) {
    if (const auto* circle = std::get_if<Circle>(&shape))
        return Length(point - circle->center) - circle->radius;
    const auto& box = std::get<OrientedBox>(shape);
    Vector2 local = box.ToLocal(point);
    Vector2 q{std::abs(local.x) - box.halfSize.x, std::abs(local.y) - box.halfSize.y};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f);
}

} // namespace Engine
