#include "engine/render/Camera.hpp"

#include "engine/core/World.hpp"
#include "engine/render/CameraRegistry.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Authored sizes of 0 or less would divide by zero; the mapping stays finite with these floors.
constexpr float MinSize = 1e-6f;
constexpr float MinFieldOfView = 1e-3f;
constexpr float MaxFieldOfView = 179.9f;
// Points on the camera's plane have no perspective image; they are treated as this close in front.
constexpr float MinDepth = 1e-6f;

float SafeDepth(float depth) {
    return std::fabs(depth) < MinDepth ? std::copysign(MinDepth, depth) : depth;
}
} // namespace

Camera* Camera::Main(World& world) {
    CameraRegistry* registry = world.FindService<CameraRegistry>();
    if (!registry)
        return nullptr;
    for (Camera* camera : registry->Cameras())
        if (camera->isMain || camera->Owner().tag == MainCameraTag)
            return camera;
    return nullptr;
}

Camera* Camera::Main() {
    World* world = World::TryCurrent();
    return world ? Main(*world) : nullptr;
}

void Camera::OnEnable() {
    GetWorld().Service<CameraRegistry>().Add(*this);
}

void Camera::OnDisable() {
    GetWorld().Service<CameraRegistry>().Remove(*this);
}

Vector2 Camera::HalfView(float viewAspect) const {
    const float safeAspect = std::max(viewAspect, MinSize);
    float halfHeight;
    if (projection == CameraProjection::Orthographic) {
        halfHeight = std::max(orthographicSize, MinSize);
    } else {
        const float fov = std::clamp(fieldOfView, MinFieldOfView, MaxFieldOfView);
        halfHeight = std::tan(fov * 0.5f * DegToRad);
    }
    return {halfHeight * safeAspect, halfHeight};
}

Vector3 Camera::Project(Vector3 world, float viewAspect) const {
    const Transform& transform = Owner().transform;
    const Vector3 view = transform.Rotation().Inverse() * (world - transform.Position());
    const Vector2 half = HalfView(viewAspect);
    float x = view.x, y = view.y;
    if (projection == CameraProjection::Perspective) {
        const float depth = SafeDepth(view.z);
        x /= depth;
        y /= depth;
    }
    return {0.5f + x / (2 * half.x), 0.5f + y / (2 * half.y), view.z};
}

Vector3 Camera::Unproject(Vector3 viewport, float viewAspect) const {
    const Vector2 half = HalfView(viewAspect);
    float x = (viewport.x - 0.5f) * 2 * half.x;
    float y = (viewport.y - 0.5f) * 2 * half.y;
    if (projection == CameraProjection::Perspective) {
        x *= viewport.z;
        y *= viewport.z;
    }
    const Transform& transform = Owner().transform;
    return transform.Position() + transform.Rotation() * Vector3{x, y, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return Project(world, aspect);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, Vector2 screenSize) const {
    const float screenAspect = screenSize.y > 0 ? screenSize.x / screenSize.y : aspect;
    const Vector3 v = Project(world, screenAspect);
    return {v.x * screenSize.x, v.y * screenSize.y, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return Unproject(viewport, aspect);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen, Vector2 screenSize) const {
    const float screenAspect = screenSize.y > 0 ? screenSize.x / screenSize.y : aspect;
    const float vx = screenSize.x != 0 ? screen.x / screenSize.x : 0.5f;
    const float vy = screenSize.y != 0 ? screen.y / screenSize.y : 0.5f;
    return Unproject({vx, vy, screen.z}, screenAspect);
}

} // namespace Engine
