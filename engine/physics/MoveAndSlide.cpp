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
            auto deepest = physics.DeepestSolidContact(shape, mask, &object);
            if (!deepest)
                break;
            shape = Translated(shape, deepest->normal * deepest->depth);
            blocked = true;
        }
    }

    const Vector2 made = CenterOf(shape) - from;
    const Vector3 moved{made.x, displacement.y, made.y};
    object.transform.SetPosition(start + moved);
    // Nearly always the body is the object's only collider, which the object's count knows without a walk.
    if (object.CountComponents<Collider>() == 1)
        physics.Refresh(body);
    else
        for (Collider* collider : object.GetComponents<Collider>())
            physics.Refresh(*collider);
    return {moved, blocked};
}

} // namespace Engine
