#include "engine/core/Lifecycle.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Registry.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <typeindex>
#include <vector>

namespace Engine {

CallDepthGuard::CallDepthGuard(World& w) : world(w) {
    ++world.callDepth;
}

CallDepthGuard::~CallDepthGuard() {
    if (--world.callDepth == 0)
        world.FlushGraveyard();
}

std::string Lifecycle::TypeName(const Component& component) {
    if (const auto* type = Reflect::Registry::Instance().Find(typeid(component)))
        return type->name;
    return TypeNameOf(typeid(component));
}

std::string Lifecycle::DescribeFailure(std::string_view what, const Component* component,
                                       std::string_view reason) {
    if (!component)
        return fmt::format("{} of a destroyed component failed: {}", what, reason);
    const Scene* scene = component->Owner().GetScene();
    return fmt::format("{} of {} on '{}'{} failed: {}", what, TypeName(*component), component->Owner().name,
                       scene ? fmt::format(" in scene '{}'", scene->Name()) : "", reason);
}

namespace {

/// The names of the fields of `component` holding a reference to `referenced` that was never set.
std::vector<std::string> NeverSetFields(const Component& component, std::type_index referenced) {
    std::vector<std::string> names;
    const auto& registry = Reflect::Registry::Instance();
    for (const auto* type = registry.Find(typeid(component)); type; type = registry.Find(type->baseType))
        for (const auto& field : type->fields)
            if (field.referenced == referenced &&
                field.neverSet(type->fromComponent(const_cast<Component*>(&component))))
                names.push_back(field.name);
    return names;
}

} // namespace

std::string Lifecycle::DescribeFailure(std::string_view what, const Component* component,
                                       const std::exception& error) {
    const auto* empty = dynamic_cast<const EmptyReferenceError*>(&error);
    if (!component || !empty || !empty->neverSet)
        return DescribeFailure(what, component, error.what());
    const std::vector<std::string> fields = NeverSetFields(*component, empty->target);
    if (fields.empty())
        return DescribeFailure(what, component, error.what());
    return DescribeFailure(
        what, component, fmt::format("{} (the field {} is empty)", error.what(), fmt::join(fields, " or ")));
}

template <class F> void Lifecycle::SafeCall(Component& component, std::string_view step, F&& call) {
    CallDepthGuard depth(component.GetWorld());
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(DescribeFailure(step, &component, e));
    } catch (...) {
        Log::Error(DescribeFailure(step, &component, "unknown error"));
    }
}

void Lifecycle::CallEnable(Component& c) {
    c.enabledActive = true;
    if (!c.started)
        c.GetWorld().pendingStart.emplace_back(&c);
    SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
}

void Lifecycle::CallDisable(Component& c) {
    c.enabledActive = false;
    SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::CallStart(Component& c) {
    c.started = true;
    SafeCall(c, "OnStart", [&] { c.OnStart(); });
}

void Lifecycle::CallUpdate(Component& c) {
    SafeCall(c, "OnUpdate", [&] { c.OnUpdate(); });
}

void Lifecycle::CallLateUpdate(Component& c) {
    SafeCall(c, "OnLateUpdate", [&] { c.OnLateUpdate(); });
}

void Lifecycle::CallAppPause(Component& c, bool paused) {
    SafeCall(c, "OnAppPause", [&] { c.OnAppPause(paused); });
}

void Lifecycle::ActivateComponent(Component& c) {
    CallDepthGuard depth(c.GetWorld());
    Ref<Component> self(c);
    if (c.destroyed)
        return;
    if (!c.created) {
        c.created = true;
        c.GetWorld().RegisterComponent(c);
        SafeCall(c, "OnCreate", [&] { c.OnCreate(); });
    }
    if (self && !c.destroyed && c.enabled && !c.enabledActive && c.owner->ActiveInHierarchy())
        CallEnable(c);
}

void Lifecycle::Activate(GameObject& object) {
    CallDepthGuard depth(object.GetWorld());
    Ref<GameObject> self(object);
    auto stillActive = [&] {
        return self && object.GetScene() && object.ActiveInHierarchy();
    };
    if (!stillActive())
        return;
    // Index loops: a step may add components or children, which then take their turn here.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        ActivateComponent(*object.components[i]);
        if (!stillActive())
            return;
    }
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        Activate(*object.children[i]);
        if (!stillActive())
            return;
    }
}

void Lifecycle::Deactivate(GameObject& object) {
    CallDepthGuard depth(object.GetWorld());
    Ref<GameObject> self(object);
    for (std::size_t i = 0; self && i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (c.enabledActive)
            CallDisable(c);
        if (self && c.created)
            c.GetWorld().Sequences().StopAll(c);
    }
    for (std::size_t i = 0; self && i < object.children.size(); ++i)
        if (object.children[i]->activeSelf)
            Deactivate(*object.children[i]);
}

void Lifecycle::TearDownComponent(Component& c) {
    CallDepthGuard depth(c.GetWorld());
    if (c.destroyed)
        return;
    c.destroyed = true;
    if (c.enabledActive)
        CallDisable(c);
    if (c.created) {
        c.GetWorld().Sequences().StopAll(c);
        SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
}

void Lifecycle::TearDown(GameObject& object) {
    CallDepthGuard depth(object.GetWorld());
    object.destroyPending = true;
    for (std::size_t i = 0; i < object.components.size(); ++i)
        TearDownComponent(*object.components[i]);
    for (std::size_t i = 0; i < object.children.size(); ++i)
        TearDown(*object.children[i]);
}

} // namespace Engine
