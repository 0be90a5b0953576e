#include "engine/content/TemplateStore.hpp"

#include "engine/content/ContentFile.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Contexts.hpp"

#include <algorithm>

namespace Engine {

TemplateStore::~TemplateStore() = default;

GameObject& TemplateStore::Create(const std::string& name) {
    std::erase_if(templates, [&](const auto& entry) { return entry.first == name; });
    templates.emplace_back(name, world.NewObject(name));
    return *templates.back().second;
}

GameObject* TemplateStore::Find(std::string_view name) const {
    for (const auto& [entryName, root] : templates)
        if (entryName == name)
            return root.get();
    return nullptr;
}

GameObject* TemplateStore::Get(const std::string& name) {
    if (GameObject* found = Find(name))
        return found;
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.starts_with("."))
        return nullptr; // template names never reach outside the templates folder
    const std::string label = "templates/" + name + ".json";
    const std::filesystem::path path = world.ContentRoot() / label;
    if (world.ContentRoot().empty() || !std::filesystem::exists(path))
        return nullptr;
    if (const auto inCycle = std::find(building.begin(), building.end(), name); inCycle != building.end()) {
        std::string cycle;
        for (auto it = inCycle; it != building.end(); ++it)
            cycle += *it + " -> ";
        throw Reflect::LoadError(label, "", "the templates include each other in a cycle: " + cycle + name);
    }
    ContentFile file(world, label);
    building.push_back(name);
    std::unique_ptr<GameObject> root;
    try {
        root = file.BuildTemplate(ContentFile::Parse(path, label));
    } catch (...) {
        building.pop_back();
        throw;
    }
    building.pop_back();
    if (root->name.empty())
        root->name = name;
    // Stored before its references resolve, so that templates that refer to each other load.
    GameObject& ref = *root;
    templates.emplace_back(name, std::move(root));
    try {
        file.ResolveReferences();
    } catch (...) {
        std::erase_if(templates, [&](const auto& entry) { return entry.second.get() == &ref; });
        throw;
    }
    return &ref;
}

std::unique_ptr<GameObject> TemplateStore::Release(GameObject& root) {
    auto it = std::find_if(templates.begin(), templates.end(),
                           [&](const auto& e) { return e.second.get() == &root; });
    if (it == templates.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(it->second);
    templates.erase(it);
    return owned;
}

} // namespace Engine
