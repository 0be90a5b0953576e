#include "engine/tween/TweenState.hpp"

#include <algorithm>

namespace Engine::Detail {

bool TweenState::BindingsAlive() const {
    if (target.WasSet() && !target)
        return false;
    if (std::any_of(links.begin(), links.end(), [](const Ref<Object>& link) { return !link; }))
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
