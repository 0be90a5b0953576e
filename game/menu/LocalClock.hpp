#pragma once

#include "engine/core/World.hpp"
#include "engine/system/DateTime.hpp"
#include "engine/system/TimeSpan.hpp"

#include <optional>

namespace Tessivar::MainMenu {

/// The local date and time that the menu's help timer and help gift read: the system clock, unless a
/// moment was set, which then stands until it is set or advanced again (deterministic runs and tests).
class LocalClock final : public Engine::WorldService {
public:
    explicit LocalClock(Engine::World& /*world*/) {}

    /// The current local time.
    Engine::DateTime Now() const { return set ? *set : Engine::DateTime::Now(); }
    /// From now on the time is `at`, standing still.
    void Set(Engine::DateTime at) { set = at; }
    /// Moves a set time on by `span`; starts from the system clock when none was set.
    void Advance(Engine::TimeSpan span) { set = Now() + span; }
    /// Back to the system clock.
    void UseSystemClock() { set.reset(); }

private:
    std::optional<Engine::DateTime> set;
};

} // namespace Tessivar::MainMenu
