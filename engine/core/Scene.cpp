#include "engine/core/Scene.hpp"

namespace Engine {

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (const auto& r : roots)
        out.push_back(r.get());
    return out;
}

GameObject* Scene::FindRoot(std::string_view rootName) const {
    for (const auto& r : roots)
        if (r->name == rootName)
            return r.get();
    return nullptr;
}

} // namespace Engine
