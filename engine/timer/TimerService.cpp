#include "engine/timer/TimerService.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace Engine {

namespace {
// Frame deltas are floats summed into a double clock: 3 steps of 0.1f fall short of 0.3 by a few 1e-9.
constexpr double Tolerance = 1e-6;

double Sanitised(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}
} // namespace

struct TimerService::Entry final : Disposable::Target {
    // Shared so that a callback that disposes its own subscription is not destroyed while it runs.
    std::shared_ptr<Callback> callback;
    Ref<Object> owner;
    TimerClock clock = TimerClock::Scaled;
    double start = 0;
    /// Clock seconds after `start` of the next tick.
    double nextOffset = 0;
    std::optional<double> period;
    std::optional<int64_t> tickLimit;
    int64_t ticks = 0;
    int64_t subscribedFrame = 0;
    bool disposed = false;

    void Dispose() override {
        disposed = true;
        callback.reset();
    }
    bool IsDisposed() const override { return disposed; }
};

TimerService::TimerService(World& w) : world(w) {
    world.AddSystem(FramePhase::AfterUpdate, *this);
}

TimerService::~TimerService() {
    world.RemoveSystem(*this);
    for (auto& entry : entries)
        entry->Dispose();
}

double TimerService::Now(const TimeState& time, TimerClock clock) {
    return clock == TimerClock::Scaled ? time.time : time.unscaledTime;
}

Disposable TimerService::Subscribe(Object& owner, const TimerSchedule& schedule, Callback callback) {
    auto entry = std::make_shared<Entry>();
    entry->callback = std::make_shared<Callback>(std::move(callback));
    entry->owner = &owner;
    entry->clock = schedule.clock;
    entry->start = Now(world.Time(), schedule.clock);
    entry->nextOffset = Sanitised(schedule.due);
    if (schedule.period)
        entry->period = Sanitised(*schedule.period);
    entry->tickLimit = schedule.tickLimit;
    entry->subscribedFrame = world.Time().frameCount;
    if (!*entry->callback || (entry->tickLimit && *entry->tickLimit <= 0))
        entry->Dispose();
    entries.push_back(entry);
    return Disposable(entry);
}

std::size_t TimerService::PendingCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(), [](const auto& entry) { return !entry->disposed && entry->owner; }));
}

void TimerService::Step(const TimeState& time) {
    // Subscriptions made during this step wait for the next frame; index-based because Subscribe appends.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto entry = entries[i];
        if (entry->disposed || entry->subscribedFrame >= time.frameCount)
            continue;
        if (!entry->owner) {
            entry->Dispose();
            continue;
        }
        const double elapsed = Now(time, entry->clock) - entry->start;
        if (elapsed + Tolerance * std::max(1.0, entry->nextOffset) < entry->nextOffset)
            continue;
        const int64_t tick = entry->ticks++;
        auto callback = entry->callback;
        if (!entry->period || (entry->tickLimit && entry->ticks >= *entry->tickLimit))
            entry->Dispose(); // over before the callback runs, so it reads disposed there
        else
            entry->nextOffset += *entry->period;
        try {
            (*callback)(tick);
        } catch (const std::exception& e) {
            entry->Dispose();
            Log::Error(std::string("A timer's subscriber failed and was unsubscribed: ") + e.what());
        } catch (...) {
            entry->Dispose();
            Log::Error("A timer's subscriber failed and was unsubscribed: unknown error");
        }
    }
    std::erase_if(entries, [](const auto& entry) { return entry->disposed; });
}

} // namespace Engine
