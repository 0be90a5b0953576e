#include "engine/tween/TweenState.hpp"

namespace Engine::Detail {

bool TweenState::BindingsAlive() const {
    if (!owner)
        return false;
    return !driver || driver->Alive();
}

void TweenState::Drop() {
    finished = true;
    // The driver may be the caller (a setter that kills its own tween): it goes with the state instead.
    onComplete = nullptr;
}

void TweenState::Kill(KillMode mode) {
    if (finished)
        return;
    if (mode == KillMode::Stop || !BindingsAlive()) {
        Drop();
        return;
    }
    finished = true;
    auto completion = std::move(onComplete);
    onComplete = nullptr;
    if (driver)
        driver->Finish();
    if (completion)
        completion();
}

} // namespace Engine::Detail
