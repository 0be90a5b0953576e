#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"

#include <exception>
#include <string_view>
#include <vector>

namespace Engine::PointerDispatch {

/// Whether `object` has an enabled, active component implementing any of `Handlers`.
template <class... Handlers> bool Handles(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (component.IsActiveAndEnabled() && (... || (dynamic_cast<Handlers*>(&component) != nullptr)))
            return true;
    }
    return false;
}

/// The nearest of `from` and its parents that handles any of `Handlers`, or null.
template <class... Handlers> GameObject* NearestHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent())
        if (o->ActiveInHierarchy() && Handles<Handlers...>(*o))
            return o;
    return nullptr;
}

/// Calls `call(handler)` on every enabled, active component of `target` implementing `Handler`. An error
/// thrown by one is logged like a failed component step, and the others still run.
template <class Handler, class Call> void Deliver(GameObject* target, std::string_view step, Call&& call) {
    if (!target)
        return;
    std::vector<Ref<Component>> receivers;
    for (std::size_t i = 0; i < target->ComponentCount(); ++i)
        if (Component& c = target->ComponentAt(i); dynamic_cast<Handler*>(&c))
            receivers.emplace_back(&c);
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        if (!component || !component->IsActiveAndEnabled())
            continue;
        try {
            call(dynamic_cast<Handler&>(*component));
        } catch (const std::exception& e) {
            Log::Error(Lifecycle::DescribeFailure(step, receiver.Get(), e));
        } catch (...) {
            Log::Error(Lifecycle::DescribeFailure(step, receiver.Get(), "unknown error"));
        }
    }
}

} // namespace Engine::PointerDispatch
