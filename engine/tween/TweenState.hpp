#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenDriver.hpp"
#include "engine/tween/TweenOptions.hpp"

#include <functional>
#include <memory>

namespace Engine::Detail {

/// One tween as the service runs it; shared by the service (owner) and weakly by its handles.
struct TweenState {
    std::unique_ptr<TweenDriver> driver;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    TweenClock clock = TweenClock::Scaled;
    /// The object it belongs to, for kills by object; its destruction ends the tween silently.
    Ref<Object> owner;
    std::function<void()> onComplete;
    /// Seconds of its clock advanced so far, delay included.
    double elapsed = 0;
    /// The delay is over and the start value has been read.
    bool started = false;
    bool finished = false;

    /// Its owner still exists, and so does what its driver writes.
    bool BindingsAlive() const;
    /// Not finished and still bound.
    bool Alive() const { return !finished && BindingsAlive(); }
    /// Ends it; with `KillMode::Complete` (and still bound) writes the end value and runs the completion.
    void Kill(KillMode mode);
    /// Ends it without any further effect, releasing what its completion holds.
    void Drop();
};

} // namespace Engine::Detail
