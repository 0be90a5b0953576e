#include "engine/core/SequenceScheduler.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>

namespace Engine {

namespace {
// Frame deltas are floats summed into a double clock: allow for their rounding so that 60 steps of 1/60 s
// make one second.
constexpr double TimeTolerance = 1e-6;
} // namespace

Coro::coroutine_handle<> Sequence::NestedAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().run = parent.promise().run;
    child.promise().continuation = parent;
    return child;
}

namespace Detail {
void Suspend(Coro::coroutine_handle<Sequence::promise_type> h, WaitState wait) {
    SequenceRun* run = h.promise().run;
    run->current = h;
    run->wait = std::move(wait);
    run->suspendedAtFrame = run->time->frameCount;
}

double Now(Coro::coroutine_handle<Sequence::promise_type> h, WaitState::Kind clock) {
    const TimeState& t = *h.promise().run->time;
    return clock == WaitState::Kind::RealSeconds ? t.unscaledTime : t.time;
}
} // namespace Detail

SequenceScheduler::~SequenceScheduler() {
    for (auto& run : runs)
        run->root.Reset(); // frames go with the runs
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    auto run = std::make_unique<SequenceRun>();
    run->id = ++lastId;
    run->owner = &owner;
    run->time = time;
    run->root = std::move(sequence);
    if (!run->root.handle) {
        return {};
    }
    run->root.handle.promise().run = run.get();
    run->current = run->root.handle;
    SequenceRun& ref = *run;
    const SequenceHandle handle{ref.id};
    runs.push_back(std::move(run));
    Resume(ref);
    // A sequence that ends before its first wait is swept here, so `ref` may be gone after this.
    if (!stepping)
        Sweep();
    return handle;
}

void SequenceScheduler::Resume(SequenceRun& run) {
    run.running = true;
    {
        CallDepthGuard depth(run.owner->GetWorld());
        run.current.resume();
    }
    run.running = false;
    if (run.root.handle.done())
        Finish(run);
}

void SequenceScheduler::Finish(SequenceRun& run) {
    if (run.finished)
        return;
    run.finished = true;
    if (run.root.handle && run.root.handle.done() && run.root.handle.promise().error) {
        try {
            std::rethrow_exception(run.root.handle.promise().error);
        } catch (const std::exception& e) {
            Log::Error(Lifecycle::DescribeFailure("a sequence", run.owner.Get(), e));
        } catch (...) {
            Log::Error(Lifecycle::DescribeFailure("a sequence", run.owner.Get(), "unknown error"));
        }
    }
    // A sequence that stops itself is still on the stack: its frame goes when it next suspends.
    if (!run.running)
        run.root.Reset();
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    for (auto& run : runs)
        if (run->id == handle.id && !run->finished)
            Finish(*run);
    if (!stepping)
        Sweep();
}

void SequenceScheduler::StopAll(const Component& owner) {
    for (auto& run : runs)
        if (!run->finished && run->owner.Get() == &owner)
            Finish(*run);
    if (!stepping)
        Sweep();
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    return std::any_of(runs.begin(), runs.end(),
                       [&](const auto& run) { return run->id == handle.id && !run->finished; });
}

std::size_t SequenceScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(runs.begin(), runs.end(), [](const auto& run) { return !run->finished; }));
}

void SequenceScheduler::Step() {
    ++stepping;
    // Sequences started during this step wait for the next frame anyway; index-based because Start appends.
    const std::size_t count = runs.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceRun& run = *runs[i];
        if (run.finished)
            continue;
        if (!run.owner) {
            Finish(run);
            continue;
        }
        if (run.suspendedAtFrame >= time->frameCount)
            continue;
        bool due = false;
        switch (run.wait.kind) {
        case WaitState::Kind::Frame:
            due = true;
            break;
        case WaitState::Kind::ScaledSeconds:
            due = time->time + TimeTolerance >= run.wait.until;
            break;
        case WaitState::Kind::RealSeconds:
            due = time->unscaledTime + TimeTolerance >= run.wait.until;
            break;
        case WaitState::Kind::Until:
            try {
                due = run.wait.condition();
            } catch (const std::exception& e) {
                Log::Error(Lifecycle::DescribeFailure("a sequence's wait condition", run.owner.Get(), e));
                Finish(run);
                continue;
            }
            break;
        }
        if (due && !run.finished)
            Resume(run);
    }
    --stepping;
    Sweep();
}

void SequenceScheduler::Sweep() {
    for (auto& run : runs)
        if (run->finished && !run->running)
            run->root.Reset();
    std::erase_if(runs, [](const auto& run) { return run->finished && !run->running; });
}

} // namespace Engine
