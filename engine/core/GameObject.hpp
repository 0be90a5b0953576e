#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;
class Scene;
class World;

namespace Detail {
/// One address per type, naming the type in look-ups by type (components, world services).
template <class T> inline constexpr char LookupKey = 0;
} // namespace Detail

/// Whether finds look at inactive objects too.
enum class Include { ActiveOnly, Inactive };

/// Whether re-parenting keeps the world pose (changing the local one) or keeps the local pose.
enum class KeepPose { World, Local };

/// A scene object: name, tag, layer, own active flag, place in the hierarchy, transform and the
/// components it owns. Owned by its parent, its scene, or (for templates) the template store.
class GameObject final : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{*this};

    bool ActiveSelf() const { return activeSelf; }
    /// Active by its own flag and every parent's.
    bool ActiveInHierarchy() const;
    /// Sets the own flag; components of objects whose active-in-hierarchy state changes get their
    /// creation and enabled steps, or their disabled step and the end of their sequences.
    void SetActive(bool active);

    GameObject* Parent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    GameObject& Child(std::size_t index) const { return *children.at(index); }
    /// The first direct child of that name, or null.
    GameObject* FindChild(std::string_view childName) const;
    /// Moves this object under `newParent` (null: a root of the parent's scene).
    void SetParent(GameObject* newParent, KeepPose keep = KeepPose::World);

    /// The scene this object lives in; null for templates and objects being loaded.
    Scene* GetScene() const { return scene; }
    World& GetWorld() const { return *world; }
    /// True between a deferred destroy request and the end of the frame.
    bool IsDestroyPending() const { return destroyPending; }

    /// Adds a component; on an object that is active in a scene its creation and enabled steps run at once.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AddComponent(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    std::size_t ComponentCount() const { return components.size(); }
    Component& ComponentAt(std::size_t index) const { return *components.at(index); }

    /// The first component of type T on this object, or null.
    template <class T> T* GetComponent() const { return static_cast<T*>(LookUp<T>().first); }
    /// How many components of type T this object has.
    template <class T> std::size_t CountComponents() const { return LookUp<T>().count; }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    /// On this object or the nearest parent that has one.
    template <class T> T* GetComponentInParent(Include include = Include::ActiveOnly) const {
        for (const GameObject* o = this; o; o = o->parent)
            if (include == Include::Inactive || o->ActiveInHierarchy())
                if (T* t = o->GetComponent<T>())
                    return t;
        return nullptr;
    }
    /// On this object or its descendants, depth first in child order.
    template <class T> T* GetComponentInChildren(Include include = Include::ActiveOnly) const {
        if (include == Include::ActiveOnly && !ActiveInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : children)
            if (T* t = child->GetComponentInChildren<T>(include))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(Include include = Include::ActiveOnly) const {
        std::vector<T*> out;
        CollectInChildren(out, include);
        return out;
    }

private:
    friend class World;
    friend class Scene;
    friend class Lifecycle;
    friend class ObjectCopier;
    friend class ContentFile;
    friend class TemplateStore;
    GameObject(World& world, std::string name);

    template <class T> void CollectOwn(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
    }
    template <class T> void CollectInChildren(std::vector<T*>& out, Include include) const {
        if (include == Include::ActiveOnly && !ActiveInHierarchy())
            return;
        CollectOwn(out);
        for (const auto& child : children)
            child->CollectInChildren(out, include);
    }

    /// Adds a component to the list, without running any of its steps.
    void AppendComponent(std::unique_ptr<Component> component);
    /// Takes a component out of the list (null when it is not there), without running any of its steps.
    std::unique_ptr<Component> ReleaseComponent(const Component& component);

    /// A type asked for by `GetComponent` or `CountComponents`, its first component (null for none) and
    /// how many there are.
    struct Lookup {
        const void* type;
        void* first;
        std::size_t count;
    };
    template <class T> Lookup LookUp() const {
        // Asked for the same few types every frame: each answer is kept until the components change, so
        // that only the first ask casts its way through them.
        const void* type = &Detail::LookupKey<T>;
        for (const Lookup& lookup : lookups)
            if (lookup.type == type)
                return lookup;
        Lookup made{type, nullptr, 0};
        for (const auto& c : components)
            if (T* t = dynamic_cast<T*>(c.get())) {
                if (!made.first)
                    made.first = t;
                ++made.count;
            }
        lookups.push_back(made);
        return made;
    }

    World* world;
    Scene* scene = nullptr;
    GameObject* parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    // Emptied whenever `components` changes.
    mutable std::vector<Lookup> lookups;
    bool activeSelf = true;
    bool destroyPending = false;
};

} // namespace Engine
