#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class GameObject;
class World;

/// Templates: object trees that live in no scene and are only copied. Loaded from
/// `templates/<name>.json` under the content root on first use, or made in code.
class TemplateStore {
public:
    explicit TemplateStore(World& owner) : world(owner) {}
    ~TemplateStore();
    TemplateStore(const TemplateStore&) = delete;
    TemplateStore& operator=(const TemplateStore&) = delete;

    /// A new empty template made in code (replaces one of the same name).
    GameObject& Create(const std::string& name);
    /// The template of that name, loading its file on first use; null when there is no such template.
    /// Throws `Reflect::LoadError` when its file is broken, or when it is an instance of itself, directly or
    /// through other templates (the error names the templates of the cycle in order).
    GameObject* Get(const std::string& name);
    /// Already made or loaded, without loading.
    GameObject* Find(std::string_view name) const;

private:
    friend class World;
    /// Hands a template's root over to the caller (destroying a template).
    std::unique_ptr<GameObject> Release(GameObject& root);

    World& world;
    std::vector<std::pair<std::string, std::unique_ptr<GameObject>>> templates;
    /// The templates whose files are being built, outermost first: an instance of one of them is a cycle.
    std::vector<std::string> building;
};

} // namespace Engine
