#pragma once

#include "engine/core/World.hpp"

namespace Engine {

/// How the player plays now, as the front-end last saw it: by touch, or by keys, mouse and controller.
/// Hints that name the controls (`TouchText`) follow it.
class InputStyle final : public WorldService {
public:
    explicit InputStyle(World& /*world*/) {}

    bool Touch() const { return touch; }
    /// A touch came (true), or a key, a mouse button or a controller's (false).
    void SetTouch(bool value) { touch = value; }

private:
    bool touch = false;
};

} // namespace Engine
