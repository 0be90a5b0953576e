#include "app/headless/UiTargets.hpp"

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/UiRaycast.hpp"

#include <algorithm>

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

std::vector<Engine::Button*> ButtonsCalling(const Engine::Object& callee,
                                            const std::vector<Engine::GameObject*>& roots,
                                            Interactable which) {
    std::vector<Engine::Button*> found;
    for (const Engine::GameObject* root : roots) {
        if (!root)
            continue;
        for (Engine::Button* button : root->GetComponentsInChildren<Engine::Button>()) {
            if (which == Interactable::Only && !button->IsInteractable())
                continue;
            const auto& calls = button->OnClick().Authored();
            const bool callsCallee =
                std::any_of(calls.begin(), calls.end(),
                            [&](const Engine::AuthoredCall& call) { return call.target.Get() == &callee; });
            if (callsCallee && std::find(found.begin(), found.end(), button) == found.end())
                found.push_back(button);
        }
    }
    return found;
}

std::vector<Engine::Button*> ButtonsCalling(const Engine::Object& callee, Engine::World& world,
                                            Interactable which) {
    std::vector<Engine::GameObject*> roots;
    for (Engine::Scene* scene : world.LoadedScenes())
        for (Engine::GameObject* root : scene->RootObjects())
            roots.push_back(root);
    return ButtonsCalling(callee, roots, which);
}

} // namespace Headless
