#pragma once

#include <functional>
#include <utility>

namespace Engine {

/// State held for as long as the guard lives, such as input switched off: `release` runs once, when the
/// guard is destroyed or released, whichever comes first. Held as a local of a timed sequence it is
/// released however the sequence ends: completion, stop, an error, or its owner's deactivation or
/// destruction. An error thrown by the release is logged, never passed on.
class [[nodiscard]] Guard {
public:
    Guard() = default;
    explicit Guard(std::function<void()> onRelease) : release(std::move(onRelease)) {}
    Guard(Guard&& other) noexcept : release(std::exchange(other.release, {})) {}
    Guard& operator=(Guard&& other) noexcept {
        if (this != &other) {
            Release();
            release = std::exchange(other.release, {});
        }
        return *this;
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { Release(); }

    /// Releases now; later calls do nothing.
    void Release() noexcept;
    bool Held() const { return static_cast<bool>(release); }

private:
    std::function<void()> release;
};

} // namespace Engine
