#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace Engine {

/// The world point on the UI plane under a screen point, for an object of a UI tree: mapped through the
/// root canvas above `inside`; outside any canvas one screen pixel is one world unit from the origin.
Vector3 ScreenToWorld(const GameObject& inside, Vector2 screen);
/// The screen point of a world point, the inverse of `ScreenToWorld` for the same object.
Vector2 WorldToScreen(const GameObject& inside, Vector3 world);

} // namespace Engine
