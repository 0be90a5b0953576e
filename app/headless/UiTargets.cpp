#include "app/headless/UiTargets.hpp"

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiRaycast.hpp"

namespace Headless {

bool IsWithin(const Engine::GameObject& object, const Engine::GameObject& ancestor) {
    for (const Engine::GameObject* o = &object; o; o = o->Parent())
        if (o == &ancestor)
            return true;
    return false;
}

std::optional<Engine::Vector2> PressPoint(Engine::World& world, const Engine::GameObject& target) {
    const auto* rect = target.GetComponent<Engine::RectTransform>();
    if (!rect || !target.ActiveInHierarchy())
        return std::nullopt;
    const Engine::Rect area = rect->ScreenRect();
    const Engine::Vector2 screen = world.Service<Engine::Screen>().Size();
    const auto reaches = [&](Engine::Vector2 point) {
        if (point.x < 0 || point.y < 0 || point.x >= screen.x || point.y >= screen.y)
            return false;
        const Engine::GameObject* hit = Engine::RaycastTop(world, point);
        return hit && IsWithin(*hit, target);
    };
    // The centre first: it is where a player taps, and it stays clear of neighbours' edges.
    const Engine::Vector2 centre = area.Center();
    if (reaches(centre))
        return centre;
    for (float fy : {0.25f, 0.5f, 0.75f})
        for (float fx : {0.25f, 0.5f, 0.75f}) {
            const Engine::Vector2 point{area.min.x + area.size.x * fx, area.min.y + area.size.y * fy};
            if (reaches(point))
                return point;
        }
    return std::nullopt;
}

} // namespace Headless
