#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/data/DependencyContainer.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/data/SaveService.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

/// Looks into a running world and into what the game saved, for the fixtures of scene tests.
namespace SceneTests {

/// The object at a path of names from a root of the world's active scene ("Canvas/Card/Body"); throws
/// when there is none.
inline Engine::GameObject& FindByPath(Engine::World& world, const std::string& path) {
    std::stringstream parts(path);
    std::string name;
    std::getline(parts, name, '/');
    Engine::GameObject* object = world.ActiveScene().FindRoot(name);
    while (object && std::getline(parts, name, '/'))
        object = object->FindChild(name);
    if (!object)
        throw std::runtime_error("no object at " + path);
    return *object;
}

/// The T on the object at `path` (as `FindByPath` finds it); throws when there is none.
template <class T> T& GetByPath(Engine::World& world, const std::string& path) {
    T* component = FindByPath(world, path).GetComponent<T>();
    if (!component)
        throw std::runtime_error("no such component at " + path);
    return *component;
}

/// The profile as the save file holds it, or null when there is none.
inline std::shared_ptr<Tessivar::Profiles::PlayerProfile> SavedProfile() {
    return Tessivar::Profiles::SaveService(Tessivar::Common::DependencyContainer::SaveFilePath())
        .Read()
        .profile;
}

} // namespace SceneTests
