#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

#include <concepts>
#include <cstddef>
#include <type_traits>

namespace Tessivar::Utils::Detail {

/// An engine handle (`Engine::Ref`): it knows whether it was ever set and whether its target still lives.
template <class V>
concept EngineHandle = requires(const V& v) {
    { v.WasSet() } -> std::same_as<bool>;
    v.Get();
};

/// Null as a plain reference is null: a null pointer, an empty smart pointer, optional or callback, or a
/// handle that was never set. A handle whose target was destroyed is not null here; values of types
/// that have no null never are.
template <class V> bool IsNullValue(const V& value) {
    if constexpr (EngineHandle<V>)
        return !value.WasSet();
    else if constexpr (std::is_same_v<V, std::nullptr_t>)
        return true;
    else if constexpr (requires { value.has_value(); })
        return !value.has_value();
    else if constexpr (requires { value == nullptr; })
        return value == nullptr;
    else
        return false;
}

/// Null, or an engine handle whose target is gone. A raw pointer can only be checked for null: hold
/// engine objects through handles to have destroyed ones caught.
template <class V> bool IsUnsetValue(const V& value) {
    if constexpr (EngineHandle<V>)
        return value.Get() == nullptr;
    else
        return IsNullValue(value);
}

/// The scene object of a scene object or component given by reference, pointer or handle; null when the
/// value is empty.
template <class V> const Engine::GameObject* SceneObjectOf(const V& value) {
    if constexpr (EngineHandle<V>) {
        const auto* target = value.Get();
        return target ? SceneObjectOf(*target) : nullptr;
    } else if constexpr (std::is_pointer_v<V>) {
        return value ? SceneObjectOf(*value) : nullptr;
    } else if constexpr (std::is_base_of_v<Engine::GameObject, V>) {
        return &value;
    } else {
        static_assert(std::is_base_of_v<Engine::Component, V>, "expects scene objects or components");
        return &value.Owner();
    }
}

} // namespace Tessivar::Utils::Detail
