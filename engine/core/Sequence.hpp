#pragma once

#include "engine/portability/Coroutine.hpp"

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

struct SequenceRun;

/// Names one started sequence, to stop it later. Stopping a finished one does nothing.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

/// A timed sequence: a C++20 coroutine that waits on the engine's clock (`co_await Wait::Seconds(1)`,
/// `Wait::Frame()`, `Wait::Until(...)`) or on another sequence (`co_await Other()`). It does nothing until
/// a component starts it; it is move-only and owns its frame.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceRun* run = nullptr;
        Coro::coroutine_handle<> continuation;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence{Handle::from_promise(*this)}; }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            Coro::coroutine_handle<> await_suspend(Coro::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : Coro::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = Coro::coroutine_handle<promise_type>;

    /// An empty sequence: starting it does nothing.
    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Sequence() { Reset(); }

    /// Runs another sequence as a step of this one; its waits hold this one, its error passes on.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        Coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().error)
                std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() && noexcept { return {handle}; }

private:
    friend class SequenceScheduler;
    explicit Sequence(Handle h) : handle(h) {}
    void Reset() {
        if (handle)
            handle.destroy();
        handle = {};
    }
    Handle handle;
};

/// What a suspended sequence waits for. Every wait lasts at least until the next frame.
struct WaitState {
    enum class Kind { Frame, ScaledSeconds, RealSeconds, Until };
    Kind kind = Kind::Frame;
    double until = 0;
    std::function<bool()> condition;
};

namespace Detail {
/// Records the wait on the sequence's run and suspends.
void Suspend(Coro::coroutine_handle<Sequence::promise_type> h, WaitState wait);
double Now(Coro::coroutine_handle<Sequence::promise_type> h, WaitState::Kind clock);

struct WaitAwaiter {
    WaitState wait;
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coro::coroutine_handle<Sequence::promise_type> h) {
        if (wait.kind == WaitState::Kind::ScaledSeconds || wait.kind == WaitState::Kind::RealSeconds)
            wait.until = Now(h, wait.kind) + seconds;
        Suspend(h, std::move(wait));
    }
    void await_resume() const noexcept {}
};
} // namespace Detail

/// The waits a sequence can `co_await`.
namespace Wait {
/// Seconds of scaled time: resumes on the first frame at which that much scaled time has passed.
inline Detail::WaitAwaiter Seconds(float seconds) {
    return {{WaitState::Kind::ScaledSeconds, 0, {}}, seconds};
}
/// Seconds of unscaled time (goes on while the game is paused).
inline Detail::WaitAwaiter RealSeconds(float seconds) {
    return {{WaitState::Kind::RealSeconds, 0, {}}, seconds};
}
/// Resumes on the next frame.
inline Detail::WaitAwaiter Frame() {
    return {{WaitState::Kind::Frame, 0, {}}, 0};
}
/// Resumes on the first frame (from the next one on) at which the condition holds; checked once per frame.
inline Detail::WaitAwaiter Until(std::function<bool()> condition) {
    return {{WaitState::Kind::Until, 0, std::move(condition)}, 0};
}
} // namespace Wait

} // namespace Engine
