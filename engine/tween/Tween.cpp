#include "engine/tween/Tween.hpp"

#include "engine/tween/TweenState.hpp"

#include <cmath>

namespace Engine {

std::shared_ptr<Detail::TweenState> Tween::Live() const {
    auto live = state.lock();
    return live && live->Alive() ? live : nullptr;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto live = Live())
        live->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto live = Live(); live && !live->started)
        live->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetClock(TweenClock clock) {
    if (auto live = Live())
        live->clock = clock;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> completion) {
    if (auto live = Live())
        live->onComplete = std::move(completion);
    return *this;
}

bool Tween::Retarget(Vector3 end) {
    auto live = Live();
    auto* driver = live ? dynamic_cast<ValueDriver<Vector3>*>(live->driver.get()) : nullptr;
    if (!driver)
        return false;
    driver->SetEnd(end);
    live->elapsed = 0;
    live->started = false;
    return true;
}

void Tween::Kill(KillMode mode) {
    if (auto live = state.lock())
        live->Kill(mode);
}

} // namespace Engine
