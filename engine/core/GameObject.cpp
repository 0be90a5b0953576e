#include "engine/core/GameObject.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Lifecycle.hpp"
#include "engine/core/World.hpp"

#include <algorithm>

namespace Engine {

GameObject::GameObject(World& w, std::string objectName) : name(std::move(objectName)), world(&w) {
}

GameObject::~GameObject() {
    // Components before children, both in reverse order of creation.
    while (!components.empty()) {
        // Before the pop: the going component's destructor may look its neighbours up.
        lookups.clear();
        components.pop_back();
    }
    while (!children.empty())
        children.pop_back();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (!o->activeSelf)
            return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf)
        return;
    bool wasActive = ActiveInHierarchy();
    activeSelf = active;
    if (!scene || wasActive == ActiveInHierarchy())
        return;
    if (active)
        Lifecycle::Activate(*this);
    else
        Lifecycle::Deactivate(*this);
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (const auto& c : children)
        if (c->name == childName)
            return c.get();
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent, KeepPose keep) {
    if (newParent == parent)
        return;
    for (GameObject* p = newParent; p; p = p->parent)
        if (p == this)
            throw InvalidOperationError("Cannot make '" + name + "' a child of its own descendant");
    Scene* targetScene = newParent ? newParent->scene : scene;
    if (!targetScene)
        throw InvalidOperationError("Cannot re-parent '" + name + "' outside a scene");
    Vector3 position = transform.Position();
    Quaternion rotation = transform.Rotation();
    Vector3 scale = transform.LossyScale();
    bool wasActive = scene && ActiveInHierarchy();

    world->Attach(world->Detach(*this), *targetScene, newParent);

    if (keep == KeepPose::World) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        Vector3 parentScale = newParent ? newParent->transform.LossyScale() : Vector3::One();
        auto safeDiv = [](float v, float d) {
            return d != 0 ? v / d : v;
        };
        transform.SetLocalScale({safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                                 safeDiv(scale.z, parentScale.z)});
    }
    bool nowActive = ActiveInHierarchy();
    if (wasActive && !nowActive)
        Lifecycle::Deactivate(*this);
    else if (!wasActive && nowActive)
        Lifecycle::Activate(*this);
}

void GameObject::AppendComponent(std::unique_ptr<Component> component) {
    components.push_back(std::move(component));
    lookups.clear();
}

std::unique_ptr<Component> GameObject::ReleaseComponent(const Component& component) {
    auto it = std::find_if(components.begin(), components.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it == components.end())
        return nullptr;
    std::unique_ptr<Component> owned = std::move(*it);
    components.erase(it);
    lookups.clear();
    return owned;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner = this;
    AppendComponent(std::move(component));
    if (scene && ActiveInHierarchy())
        Lifecycle::ActivateComponent(ref);
    return ref;
}

} // namespace Engine
