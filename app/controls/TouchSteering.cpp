#include "app/controls/TouchSteering.hpp"

#include <algorithm>
#include <cmath>

namespace Controls {

void TouchSteering::Down(Engine::Vector2 point) {
    start = point;
    now = point;
}

void TouchSteering::Move(Engine::Vector2 point) {
    if (start)
        now = point;
}

void TouchSteering::Up() {
    start.reset();
}

Engine::Vector2 TouchSteering::Axes(float reach) const {
    if (!start || !(reach > 0))
        return {0, 0};
    const float dx = now.x - start->x;
    const float dy = now.y - start->y;
    const float length = std::hypot(dx, dy);
    const float dead = DeadZone * reach;
    if (!(length > dead))
        return {0, 0};
    // Speed grows from nothing at the dead zone's edge to full at the reach.
    const float speed = std::min(1.0f, (length - dead) / (reach - dead));
    return {dx / length * speed, -dy / length * speed};
}

} // namespace Controls
