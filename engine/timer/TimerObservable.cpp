#include "engine/timer/TimerObservable.hpp"

#include <utility>

namespace Engine {

namespace {
std::function<void(int64_t)> IgnoringTick(std::function<void()> onTick) {
    if (!onTick)
        return {};
    return [call = std::move(onTick)](int64_t) {
        call();
    };
}
} // namespace

TimerObservable TimerObservable::First() const {
    TimerObservable first = *this;
    first.schedule.tickLimit = 1;
    return first;
}

Disposable TimerObservable::Subscribe(Object& owner, std::function<void(int64_t)> onTick) const {
    World& target = world ? *world : World::Current();
    return target.Service<TimerService>().Subscribe(owner, schedule, std::move(onTick));
}

Disposable TimerObservable::Subscribe(Object& owner, std::function<void()> onTick) const {
    return Subscribe(owner, IgnoringTick(std::move(onTick)));
}

TimerObservable Timer(float seconds, TimerClock clock) {
    return TimerObservable(nullptr, {seconds, std::nullopt, 1, clock});
}

TimerObservable Timer(World& world, float seconds, TimerClock clock) {
    return TimerObservable(&world, {seconds, std::nullopt, 1, clock});
}

TimerObservable Interval(float period, TimerClock clock) {
    return TimerObservable(nullptr, {period, period, std::nullopt, clock});
}

TimerObservable Interval(World& world, float period, TimerClock clock) {
    return TimerObservable(&world, {period, period, std::nullopt, clock});
}

} // namespace Engine
