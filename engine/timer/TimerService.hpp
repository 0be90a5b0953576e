#pragma once

#include "engine/core/FrameSystem.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/timer/Disposable.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

/// Which clock a timer counts.
enum class TimerClock {
    Scaled,   ///< game time: stops while the time scale is 0
    Unscaled, ///< real frame time: goes on while the game is paused
};

/// When a timer ticks.
struct TimerSchedule {
    /// Seconds from the subscription to the first tick (negative or non-finite: 0).
    float due = 0;
    /// Seconds between later ticks; none for a one-shot timer.
    std::optional<float> period;
    /// Ticks after which the subscription ends by itself; none for no limit.
    std::optional<int64_t> tickLimit;
    TimerClock clock = TimerClock::Scaled;
};

/// The world's timer subscriptions, ticked on the main thread in `FramePhase::AfterUpdate` (after the
/// every-frame steps and sequences, before the late steps), in subscription order.
///
/// Timing, as for the engine's timed sequences: a subscription made at clock time T ticks first in the
/// first frame after the one it was made in whose clock has reached T + due (within 1e-6 relative), and
/// then at T + due + k × period, at most once per frame. With a fixed step of 0.1 s, a 0.2 s timer
/// subscribed at clock 0.1 (during frame 1 or between frames 1 and 2) ticks in frame 3.
class TimerService final : public WorldService, public FrameSystem {
public:
    /// What a subscriber receives: the tick number, counting from 0.
    using Callback = std::function<void(int64_t)>;

    explicit TimerService(World& world);
    ~TimerService() override;
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    /// Starts a subscription of `owner`: it ends silently when that object is destroyed. An error thrown by
    /// the callback is logged and ends the subscription.
    Disposable Subscribe(Object& owner, const TimerSchedule& schedule, Callback callback);
    /// Subscriptions that will still tick.
    std::size_t PendingCount() const;

    /// The frame loop's step.
    void Step(const TimeState& time) override;

private:
    struct Entry;
    static double Now(const TimeState& time, TimerClock clock);

    World& world;
    std::vector<std::shared_ptr<Entry>> entries;
};

} // namespace Engine
