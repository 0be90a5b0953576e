#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Time.hpp"

#include <memory>
#include <vector>

namespace Engine {

class Component;

/// One started sequence: its owner, its outermost coroutine, the innermost one to resume, and its wait.
struct SequenceRun {
    uint64_t id = 0;
    Ref<Component> owner;
    Sequence root;
    const TimeState* time = nullptr;
    Coro::coroutine_handle<> current;
    WaitState wait;
    int64_t suspendedAtFrame = 0;
    bool running = false;
    bool finished = false;
};

/// Runs the world's sequences on the main thread, once per frame, in the order they were started.
class SequenceScheduler {
public:
    explicit SequenceScheduler(const TimeState& clock) : time(&clock) {}
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    /// Runs the sequence at once up to its first wait.
    SequenceHandle Start(Component& owner, Sequence sequence);
    /// Ends a sequence. One that stops itself ends at its next wait.
    void Stop(SequenceHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(SequenceHandle handle) const;
    std::size_t RunningCount() const;

    /// Resumes every sequence whose wait is over (the frame loop's sequence phase).
    void Step();

private:
    void Resume(SequenceRun& run);
    void Finish(SequenceRun& run);
    void Sweep();

    const TimeState* time;
    std::vector<std::unique_ptr<SequenceRun>> runs;
    uint64_t lastId = 0;
    int stepping = 0;
};

} // namespace Engine
