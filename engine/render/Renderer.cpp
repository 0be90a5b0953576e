#include "engine/render/Renderer.hpp"

#include <cmath>

namespace Engine {

void Renderer::SetSharedMaterial(MaterialRef material) {
    sharedMaterial = std::move(material);
}

const MaterialRef& Renderer::Material() {
    if (sharedMaterial && sharedMaterial != ownMaterial) {
        ownMaterial = sharedMaterial->Copy();
        sharedMaterial = ownMaterial;
    }
    return sharedMaterial;
}

Bounds Renderer::WorldBounds() const {
    const Transform& transform = Owner().transform;
    const Vector3 half = Vector3::Scale(localSize, transform.LossyScale()) * 0.5f;
    const Quaternion rotation = transform.Rotation();
    const Vector3 axisX = rotation * Vector3{1, 0, 0};
    const Vector3 axisY = rotation * Vector3{0, 1, 0};
    const Vector3 axisZ = rotation * Vector3{0, 0, 1};
    const float hx = std::fabs(half.x), hy = std::fabs(half.y), hz = std::fabs(half.z);
    // The box around a turned box: each world axis takes every local axis's share of its half size.
    const Vector3 extents{
        std::fabs(axisX.x) * hx + std::fabs(axisY.x) * hy + std::fabs(axisZ.x) * hz,
        std::fabs(axisX.y) * hx + std::fabs(axisY.y) * hy + std::fabs(axisZ.y) * hz,
        std::fabs(axisX.z) * hx + std::fabs(axisY.z) * hy + std::fabs(axisZ.z) * hz,
    };
    return {transform.TransformPoint(localCenter), extents * 2.0f};
}

} // namespace Engine
