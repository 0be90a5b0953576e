#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/timer/Disposable.hpp"
#include "engine/timer/TimerService.hpp"

#include <cstdint>
#include <functional>

namespace Engine {

/// A source of timer ticks; nothing runs until it is subscribed, and every subscription counts its own
/// time from the moment it is made. Ticks arrive on the main thread (see `TimerService` for the frame).
class TimerObservable {
public:
    /// Uses `world`; null means the current world at subscription time.
    TimerObservable(World* target, TimerSchedule ticks) : world(target), schedule(ticks) {}

    /// Only the first tick; then the subscription ends by itself.
    TimerObservable First() const;

    /// Calls `onTick` with the tick number (from 0) at every tick until `owner` (the object whose code the
    /// callback runs) is destroyed, or the returned handle is disposed; discarding the handle cancels
    /// nothing.
    Disposable Subscribe(Object& owner, std::function<void(int64_t)> onTick) const;
    Disposable Subscribe(Object& owner, std::function<void()> onTick) const;

    const TimerSchedule& Schedule() const { return schedule; }

private:
    World* world;
    TimerSchedule schedule;
};

/// One tick, `seconds` after the subscription (the same moment as an interval's first tick).
TimerObservable Timer(float seconds, TimerClock clock = TimerClock::Scaled);
TimerObservable Timer(World& world, float seconds, TimerClock clock = TimerClock::Scaled);
/// A tick every `period` seconds after the subscription, until it is disposed.
TimerObservable Interval(float period, TimerClock clock = TimerClock::Scaled);
TimerObservable Interval(World& world, float period, TimerClock clock = TimerClock::Scaled);

} // namespace Engine
