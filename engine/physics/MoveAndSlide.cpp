#include "engine/physics/MoveAndSlide.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr int MaxSteps = 1024;
constexpr int MaxPushesPerStep = 8;
constexpr float MinBodyRadius = 1e-4f;
} // namespace

MoveResult MoveAndSlide(PhysicsWorld& physics, Collider& body, Vector3 displacement, LayerMask mask) {
    GameObject& object = body.Owner();
    const Vector3 start = object.transform.Position();
    const Vector2 total = Planar(displacement);
    if (!std::isfinite(total.x) || !std::isfinite(total.y) || !std::isfinite(displacement.y))
        return {};
    mask = mask & physics.CollidingLayers(body.Layer());

    PlanarShape shape = body.WorldShape();
    const Vector2 from = CenterOf(shape);
    const float length = std::sqrt(Dot(total, total));
    const float inner = InnerRadius(shape);
    int steps = 1;
    if (inner > MinBodyRadius)
        steps = std::clamp(static_cast<int>(std::ceil(length / (0.5f * inner))), 1, MaxSteps);
    const Vector2 step = total * (1.0f / static_cast<float>(steps));

    bool blocked = false;
    for (int i = 0; i < steps; ++i) {
        shape = Translated(shape, step);
        for (int push = 0; push < MaxPushesPerStep; ++push) {
            auto contacts = physics.SolidContacts(shape, mask, &object);
            if (contacts.empty())
                break;
            auto deepest =
                std::max_element(contacts.begin(), contacts.end(), [](const auto& a, const auto& b) {
                    return a.contact.depth < b.contact.depth;
                });
            shape = Translated(shape, deepest->contact.normal * deepest->contact.depth);
            blocked = true;
        }
    }

    const Vector2 made = CenterOf(shape) - from;
    const Vector3 moved{made.x, displacement.y, made.y};
    object.transform.SetPosition(start + moved);
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* collider = dynamic_cast<Collider*>(&object.ComponentAt(i)))
            physics.Refresh(*collider);
    return {moved, blocked};
}

} // namespace Engine
