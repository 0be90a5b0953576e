#pragma once

#include "engine/core/Math.hpp"

#include <optional>

namespace Controls {

/// Moving the hero by dragging a finger (or the pressed mouse) where no joystick is drawn: the way from
/// where the press began to where it is now gives the direction, and its length the speed, full at
/// `reach` pixels and none inside a small dead zone, so that a tap moves nothing. Points are screen
/// pixels from the upper-left corner, y down.
class TouchSteering {
public:
    /// The share of `reach` that counts as no move.
    static constexpr float DeadZone = 0.15f;

    void Down(Engine::Vector2 point);
    void Move(Engine::Vector2 point);
    void Up();

    /// Whether a press is steering now.
    bool Steering() const { return start.has_value(); }
    /// The move as `MoveAxes` takes it: x right, z up the screen, of length 1 at most; (0, 0) without a
    /// press. A `reach` that is not above 0 gives (0, 0).
    Engine::Vector2 Axes(float reach) const;

private:
    std::optional<Engine::Vector2> start;
    Engine::Vector2 now;
};

} // namespace Controls
