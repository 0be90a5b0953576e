#include "engine/ui/UiSpace.hpp"

#include "engine/ui/Canvas.hpp"

namespace Engine {

Vector3 ScreenToWorld(const GameObject& inside, Vector2 screen) {
    if (const Canvas* canvas = Canvas::RootOf(inside))
        return canvas->ScreenToWorld(screen);
    return {screen.x, screen.y, 0};
}

Vector2 WorldToScreen(const GameObject& inside, Vector3 world) {
    if (const Canvas* canvas = Canvas::RootOf(inside))
        return canvas->WorldToScreen(world);
    return {world.x, world.y};
}

} // namespace Engine
