#include "engine/core/Transform.hpp"

#include "engine/core/GameObject.hpp"

namespace Engine {

Transform* Transform::Parent() const {
    return owner->Parent() ? &owner->Parent()->transform : nullptr;
}

uint64_t Transform::ChainStamp() const {
    uint64_t latest = stamp;
    for (const Transform* p = Parent(); p; p = p->Parent())
        latest = latest > p->stamp ? latest : p->stamp;
    return latest;
}

Vector3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = Parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
    Touch();
}

Quaternion Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? p->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = Parent();
    localRotation = p ? p->Rotation().Inverse() * world : world;
    Touch();
}

Vector3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? Vector3::Scale(p->LossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 unrotated = Rotation().Inverse() * (world - Position());
    Vector3 s = LossyScale();
    auto safeDiv = [](float v, float d) {
        return d != 0 ? v / d : 0.0f;
    };
    return {safeDiv(unrotated.x, s.x), safeDiv(unrotated.y, s.y), safeDiv(unrotated.z, s.z)};
}

} // namespace Engine
