#pragma once

#include "engine/core/FrameSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenDriver.hpp"
#include "engine/tween/TweenOptions.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

/// The world's tweens, advanced once per frame in `FramePhase::AfterUpdate` (after the every-frame steps
/// and sequences, before the late steps), in the order they were made.
///
/// Timing: a tween is advanced by the delta of its clock in every frame's step from the one it was made
/// in on. One made before that frame's step (in an every-frame step, a sequence, or between frames)
/// therefore moves in that same frame; one made during the step (by a completion) starts with the next
/// frame. With a fixed step it reaches its end, exactly the end value, in the first frame at which its
/// advanced time reaches delay + duration (within 1e-6 relative, for float sums), and its completion
/// runs there, once.
class TweenService final : public WorldService, public FrameSystem {
public:
    explicit TweenService(World& world);
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    /// Starts a tween of `duration` seconds (negative or non-finite: 0) driven by `driver`, with the
    /// default ease, no delay, on game time. Without a driver it only waits and completes. It belongs to
    /// `owner`: kills by that object reach it, and its destruction ends the tween silently.
    Tween Start(Object& owner, std::unique_ptr<TweenDriver> driver, float duration);

    /// The ease of tweens that set none; `Ease::OutQuad` unless changed. Applies to tweens made after.
    Ease DefaultEase() const { return defaultEase; }
    void SetDefaultEase(Ease ease) { defaultEase = ease; }

    /// Kills every running tween bound to `target`; returns how many.
    std::size_t KillTweensOf(const Object& target, KillMode mode = KillMode::Stop);
    /// Kills every running tween; returns how many.
    std::size_t KillAll(KillMode mode = KillMode::Stop);
    /// Whether a running tween is bound to `target`.
    bool IsTweening(const Object& target) const;
    /// Running tweens (not finished, not killed, still bound).
    std::size_t ActiveCount() const;

    /// The frame loop's step.
    void Step(const TimeState& time) override;

private:
    std::size_t Kill(const std::vector<std::shared_ptr<Detail::TweenState>>& chosen, KillMode mode);
    void Advance(Detail::TweenState& tween, const TimeState& time);

    World& world;
    std::vector<std::shared_ptr<Detail::TweenState>> tweens;
    Ease defaultEase = Ease::OutQuad;
};

} // namespace Engine
