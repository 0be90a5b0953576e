#include "engine/ui/ButtonsCalling.hpp"

#include <algorithm>

namespace Engine {

std::vector<Button*> ButtonsCalling(const Object& callee, const std::vector<GameObject*>& roots,
                                    Pressable which) {
    std::vector<Button*> found;
    for (const GameObject* root : roots) {
        if (!root)
            continue;
        for (Button* button : root->GetComponentsInChildren<Button>()) {
            if (which == Pressable::Now && !button->IsInteractable())
                continue;
            const auto& calls = button->OnClick().Authored();
            const bool callsCallee = std::any_of(calls.begin(), calls.end(), [&](const AuthoredCall& call) {
                return call.target.Get() == &callee;
            });
            if (callsCallee && std::find(found.begin(), found.end(), button) == found.end())
                found.push_back(button);
        }
    }
    return found;
}

std::vector<Button*> ButtonsCalling(const Object& callee, World& world, Pressable which) {
    std::vector<GameObject*> roots;
    for (Scene* scene : world.LoadedScenes())
        for (GameObject* root : scene->RootObjects())
            roots.push_back(root);
    return ButtonsCalling(callee, roots, which);
}

} // namespace Engine
