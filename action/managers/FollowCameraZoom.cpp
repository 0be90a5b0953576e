#include "action/managers/FollowCameraZoom.hpp"

#include "action/managers/FollowCamera.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Screen.hpp"

#include <algorithm>
#include <cmath>

namespace TopDown {

namespace {
constexpr float SmallestWidth = 0.01f;
}

void FollowCameraZoom::SetWidth(float value) {
    width = std::max(SmallestWidth, std::isfinite(value) ? value : SmallestWidth);
    Apply();
}

Engine::Tween FollowCameraZoom::TweenWidth(float end, float duration) {
    return Engine::Tweens::To(
        *this, [this] { return width; }, [this](float value) { SetWidth(value); }, end, duration);
}

void FollowCameraZoom::OnEnable() {
    Apply();
}

void FollowCameraZoom::OnLateUpdate() {
    // The distance to the target changes as things move.
    Apply();
}

void FollowCameraZoom::Apply() {
    auto* camera = Owner().GetComponent<Engine::Camera>();
    if (!camera)
        return;
    const float designed = camera->aspect > 0 ? camera->aspect : 1.0f;
    const Engine::Vector2 screen = GetWorld().Service<Engine::Screen>().Size();
    // Narrower than authored: the authored height; up to square: the width across; landscape: the width
    // from top to bottom, so a wide window shows the room as large as a portrait one.
    const float aspect = std::max(designed, std::min(screen.x / screen.y, 1.0f));
    if (camera->projection == Engine::CameraProjection::Orthographic) {
        camera->orthographicSize = width / (2.0f * aspect);
        return;
    }
    float distance = Owner().transform.Position().y;
    if (auto* follow = Owner().GetComponent<FollowCamera>(); follow && follow->target)
        distance =
            Engine::Vector3::Distance(Owner().transform.Position(), follow->target->transform.Position());
    if (distance <= 0)
        return;
    const float halfHeight = width / (2.0f * aspect);
    camera->fieldOfView = 2.0f * std::atan(halfHeight / distance) * Engine::RadToDeg;
}

} // namespace TopDown
