#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenOptions.hpp"

#include <functional>
#include <memory>

namespace Engine {

namespace Detail {
struct TweenState;
}

/// A handle to a tween that the holder does not own: the tween runs whether or not a handle is kept.
/// It reads inactive once the tween has finished, was killed, lost its owner, or its world went, and
/// every call on such a handle does nothing. The setters configure the tween and are meant to be
/// chained right after it was made, before its first frame.
class Tween {
public:
    /// An empty handle (reads inactive).
    Tween() = default;

    /// True while the tween is running or waiting out its delay.
    bool IsActive() const;

    /// Replaces the service's default ease.
    Tween& SetEase(Ease ease);
    /// Seconds to wait before playing; the start value is read when the wait is over. Has no effect once
    /// the tween has begun to play.
    Tween& SetDelay(float seconds);
    /// Game time (default) or unscaled time.
    Tween& SetClock(TweenClock clock);
    /// Runs once, right after the end value was written; never after a kill that does not complete.
    Tween& OnComplete(std::function<void()> completion);

    /// Plays a running tween of a `Vector3` again towards `end`: from the value it reads when it next
    /// advances, over its duration, with its ease, clock and bindings, as a new tween made now would (it
    /// keeps its place among the others). False, and nothing done, when it is not running or moves
    /// something else.
    bool Retarget(Vector3 end);

    /// Ends the tween now: `Stop` leaves the value where it is and drops the completion; `Complete`
    /// writes the end value and runs the completion (unless the target is gone).
    void Kill(KillMode mode = KillMode::Stop);

private:
    friend class TweenService;
    explicit Tween(std::weak_ptr<Detail::TweenState> tween) : state(std::move(tween)) {}
    std::shared_ptr<Detail::TweenState> Live() const;

    std::weak_ptr<Detail::TweenState> state;
};

} // namespace Engine
