#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace Engine {

/// One pointer notification as a UI element receives it. Points are screen pixels from the lower-left
/// corner, y upwards.
struct PointerEvent {
    Vector2 position;      ///< where the pointer is now
    Vector2 pressPosition; ///< where it went down (its position when no press is held)
    Vector2 delta;         ///< movement since the previous pointer input
    Vector2 scroll;        ///< wheel steps: x > 0 shows what lies right, y > 0 what lies below
    bool dragging = false; ///< a drag has begun and not yet ended
    Ref<GameObject> hit;   ///< the topmost graphic under the pointer, or empty
};

} // namespace Engine
