/*
 * Turns one press into a move vector. Down fixes the base and the reach, Move shifts the press
 * point, and Knob and Axes derive their answers from these on every call, so nothing needs
 * updating per frame. An empty base means that no press steers, so a Move after a refused Down
 * does nothing.
 */
#include "app/controls/TouchJoystick.hpp"

#include "action/character/Character.hpp"
#include "action/managers/LevelManager.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiRaycast.hpp"

#include <algorithm>
#include <cmath>

namespace Controls {

namespace {
bool HeroOnField(Engine::World& world) {
    const TopDown::LevelManager* level = TopDown::LevelManager::Instance(world);
    const TopDown::Character* hero = level ? level->Hero() : nullptr;
    return hero && !hero->IsDead();
}
} // namespace

void TouchJoystick::Down(Engine::Vector2 screen) {
    base.reset();
    if (!HeroOnField(world) || Engine::RaycastTop(world, screen))
        return;
    const Engine::Vector2 size = world.Service<Engine::Screen>().Size();
    reach = ReachShare * std::min(size.x, size.y);
    base = screen;
    now = screen;
}

void TouchJoystick::Move(Engine::Vector2 screen) {
    if (base)
        now = screen;
}

void TouchJoystick::Up() {
    base.reset();
}

bool TouchJoystick::Shown() const {
    return base.has_value() && HeroOnField(world);
}

Engine::Vector2 TouchJoystick::Knob() const {
    if (!base)
        return {};
    const Engine::Vector2 way = now - *base;
    const float length = way.Length();
    return length > reach ? *base + way * (reach / length) : now;
}

Engine::Vector2 TouchJoystick::Axes() const {
    if (!Shown())
        return {0, 0};
    const Engine::Vector2 way = now - *base;
    const float length = way.Length();
    const float dead = DeadZone * reach;
    // Past this test the length is above zero, so the division below is defined.
    if (!(length > dead))
        return {0, 0};
    // Speed grows from nothing at the dead zone's edge to full at the reach.
    const float speed = std::min(1.0f, (length - dead) / (reach - dead));
    // With a reach of 140 the dead zone is 21, so a press 80.5 pixels away moves at (80.5 - 21) /
    // 119 = 0.5.
    return way * (speed / length);
}

} // namespace Controls
