#pragma once

#include "engine/core/GameObject.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class World;

/// A loaded scene: a name and its root objects in order.
class Scene {
public:
    Scene(World& ownerWorld, std::string sceneName) : world(&ownerWorld), name(std::move(sceneName)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    std::size_t RootCount() const { return roots.size(); }
    GameObject& Root(std::size_t index) const { return *roots.at(index); }
    std::vector<GameObject*> RootObjects() const;
    /// The first root object of that name, or null.
    GameObject* FindRoot(std::string_view rootName) const;

private:
    friend class World;
    friend class GameObject;
    World* world;
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
};

} // namespace Engine
