#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "game/utils/collections/CollectionErrors.hpp"

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>

namespace Tessivar::Utils {

/// Sets up a new copy while it is still inactive, before its components run their creation step.
template <class T> using SetUpCopy = std::type_identity_t<std::function<void(T&)>>;

namespace Detail {

/// The copy of `original`'s object whose component sits where `original` sits on its own object (the
/// engine's typed copy hands back the first of the type, which differs when an object has several).
template <class T> T& MatchingComponent(Engine::GameObject& copy, const T& original) {
    const Engine::GameObject& source = original.Owner();
    for (std::size_t i = 0; i < source.ComponentCount(); ++i)
        if (&source.ComponentAt(i) == &original)
            return dynamic_cast<T&>(copy.ComponentAt(i));
    throw Engine::InvalidOperationError("The template is not among its own object's components");
}

/// The creation core behind every `Instantiate` form: `copy` makes the copy from `original`. The copy is
/// made inactive, `callback` sets it up, and then the copy and the template get back the template's own
/// active flag, so the copy's components run their creation step after the callback.
///
/// When making the copy or the callback fails, the template's flag is restored all the same (the
/// template must not be left changed), the half-made copy is destroyed at once (the caller never gets
/// it, and inactive-including finds would otherwise return it) and the error passes on. A copy that the
/// callback or its own creation step destroyed raises `Engine::EmptyReferenceError`, as there is nothing
/// left to return.
template <class T>
T& Instantiate(T& original, const std::function<T&(T&)>& copy, const std::function<void(T&)>& callback) {
    if (!callback)
        throw ArgumentMissingError("callback");
    Engine::GameObject& source = original.Owner();
    Engine::World& world = source.GetWorld();
    const Engine::Ref<Engine::GameObject> sourceRef(source);
    const bool wasActive = source.ActiveSelf();
    const std::string templateName = source.name; // the callback may destroy the template
    auto restoreTemplate = [&] {
        if (Engine::GameObject* alive = sourceRef.Get())
            alive->SetActive(wasActive);
    };
    source.SetActive(false);
    Engine::Ref<Engine::GameObject> copyRef;
    Engine::Ref<T> madeRef;
    try {
        T& made = copy(original);
        copyRef = &made.Owner();
        madeRef = &made;
        callback(made);
    } catch (...) {
        if (Engine::GameObject* half = copyRef.Get())
            world.DestroyNow(*half);
        restoreTemplate();
        throw;
    }
    // Looked up through handles: the callback may have destroyed the copy or the matching component.
    if (Engine::GameObject* copyObject = copyRef.Get())
        copyObject->SetActive(wasActive);
    restoreTemplate();
    T* made = madeRef.Get();
    if (!made)
        throw Engine::EmptyReferenceError("The copy of '" + templateName +
                                          "' was destroyed before its creation returned");
    return *made;
}

template <class T> T& CopyWith(T& original, const Engine::InstantiateDef& def) {
    return MatchingComponent(original.GetWorld().Instantiate(original.Owner(), def), original);
}

} // namespace Detail

/// A copy of `original`'s object at the template's place, without parent; `callback` sets the copy up
/// before its components start. Returns the copy's component that matches `original`.
template <std::derived_from<Engine::Component> T> T& Instantiate(T& original, const SetUpCopy<T>& callback) {
    return Detail::Instantiate<T>(
        original, [](T& o) -> T& { return Detail::CopyWith(o, {}); }, callback);
}

/// The same at a world position and rotation.
template <std::derived_from<Engine::Component> T>
T& Instantiate(T& original, Engine::Vector3 position, Engine::Quaternion rotation,
               const SetUpCopy<T>& callback) {
    return Detail::Instantiate<T>(
        original,
        [&](T& o) -> T& {
            return Detail::CopyWith(o, {.parent = nullptr, .position = position, .rotation = rotation});
        },
        callback);
}

/// The same as a child of `parent`.
template <std::derived_from<Engine::Component> T>
T& Instantiate(T& original, Engine::Transform& parent, const SetUpCopy<T>& callback) {
    return Detail::Instantiate<T>(
        original, [&](T& o) -> T& { return Detail::CopyWith(o, {.parent = &parent.Owner()}); }, callback);
}

/// The same at a world position and rotation, as a child of `parent`.
template <std::derived_from<Engine::Component> T>
T& Instantiate(T& original, Engine::Vector3 position, Engine::Quaternion rotation, Engine::Transform& parent,
               const SetUpCopy<T>& callback) {
    return Detail::Instantiate<T>(
        original,
        [&](T& o) -> T& {
            return Detail::CopyWith(o,
                                    {.parent = &parent.Owner(), .position = position, .rotation = rotation});
        },
        callback);
}

} // namespace Tessivar::Utils
