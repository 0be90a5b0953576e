#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

#include <vector>

namespace Tessivar::Utils {

/// The first T in `scene`, inactive objects included: root by root in the scene's order, each root searched
/// itself first and then its descendants depth first. Null when no root has one.
template <class T> T* FindObjectOfTypeIncludeInactive(const Engine::Scene& scene) {
    for (Engine::GameObject* root : scene.RootObjects())
        if (T* found = root->GetComponentInChildren<T>(Engine::Include::Inactive))
            return found;
    return nullptr;
}

/// Every T in `scene`, inactive objects included, root by root in the same order as
/// `FindObjectOfTypeIncludeInactive` searches.
template <class T> std::vector<T*> FindObjectsOfTypeIncludeInactive(const Engine::Scene& scene) {
    std::vector<T*> all;
    for (Engine::GameObject* root : scene.RootObjects())
        for (T* found : root->GetComponentsInChildren<T>(Engine::Include::Inactive))
            all.push_back(found);
    return all;
}

} // namespace Tessivar::Utils
