#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"

#include <optional>

namespace Controls {

/// The on-screen joystick of touch play (a finger, or the pressed mouse). It appears where a press lands
/// on the field while a hero is there to steer, not where the press meets a UI graphic (a button, a
/// screen's backdrop); its knob follows the press up to `Reach` from the base, and it is gone when the
/// press ends or the hero does. The way from the base to the press gives the direction, its length the
/// speed: none inside a small dead zone, so that a tap moves nothing, full at the reach. The hero's pilot
/// adds its axes to those of `MoveAxes`, as it does a stick's. Points are screen points (pixels from the
/// lower-left corner, y up; see `Engine::Screen`).
class TouchJoystick final : public Engine::WorldService {
public:
    /// The share of the reach that counts as no move.
    static constexpr float DeadZone = 0.15f;
    /// The reach as a share of the screen's shorter side, so that the thumb travels as far on any screen.
    static constexpr float ReachShare = 0.14f;

    explicit TouchJoystick(Engine::World& owner) : world(owner) {}

    /// A press began at `screen`: the joystick appears there if the press lands on the field.
    void Down(Engine::Vector2 screen);
    /// The press moved; nothing without a joystick shown.
    void Move(Engine::Vector2 screen);
    /// The press ended: the joystick is gone.
    void Up();

    /// Whether the joystick shows (and steers) now.
    bool Shown() const;
    /// Where the press began: the centre of the base.
    Engine::Vector2 Base() const { return base.value_or(Engine::Vector2{}); }
    /// Where the knob shows: the press point, kept within the reach of the base.
    Engine::Vector2 Knob() const;
    /// The base's radius in pixels, taken from the screen when the press began.
    float Reach() const { return reach; }
    /// The move: x right, y up the screen, of length 1 at most; (0, 0) while the joystick does not show.
    Engine::Vector2 Axes() const;

private:
    Engine::World& world;
    std::optional<Engine::Vector2> base;
    Engine::Vector2 now;
    float reach = 0;
};

} // namespace Controls
