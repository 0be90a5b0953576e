#include "app/controls/MoveAxes.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Controls {

namespace {
float HeldAxis(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}
} // namespace

MoveAxes::MoveAxes(Engine::World& ownerWorld) : world(ownerWorld) {
    world.AddSystem(Engine::FramePhase::BeforeUpdate, *this);
}

MoveAxes::~MoveAxes() {
    world.RemoveSystem(*this);
}

void MoveAxes::Set(float newX, float newZ) {
    x = HeldAxis(newX);
    z = HeldAxis(newZ);
    const float length = std::sqrt(x * x + z * z);
    if (length > 1) {
        x /= length;
        z /= length;
    }
}

void MoveAxes::RequestPause() {
    ++pendingPauses;
}

void MoveAxes::Step(const Engine::TimeState& /*time*/) {
    // A handler that asks for another pause is heard in the next frame, not in this loop.
    for (int pauses = std::exchange(pendingPauses, 0); pauses > 0; --pauses)
        PauseRequested.Invoke();
}

} // namespace Controls
