#pragma once

#include "engine/core/Component.hpp"
#include "engine/reflect/Registry.hpp"

#include <any>
#include <optional>
#include <string_view>

namespace Headless {

/// The value of an authored field of `component`, read by name through the type registry as the content
/// loader writes it; the bot reads the screens' buttons, the cards' hero area and the tutorial's lists this
/// way without the game's classes publishing them. None when the type is not registered or has no such
/// field of type T.
template <class T> std::optional<T> AuthoredField(const Engine::Component& component, std::string_view name) {
    auto& registry = Engine::Reflect::Registry::Instance();
    const Engine::Reflect::TypeInfo* type = registry.Find(typeid(component));
    if (!type || !type->fromComponent)
        return std::nullopt;
    const Engine::Reflect::FieldInfo* field = type->FindField(name);
    if (!field || field->type != typeid(T) || !field->declaringType)
        return std::nullopt;
    // The field's accessors take the declaring class; a base's field needs the component as that base.
    const Engine::Reflect::TypeInfo* owner = field->declaringType;
    if (!owner->fromComponent)
        return std::nullopt;
    void* object = owner->fromComponent(const_cast<Engine::Component*>(&component));
    if (!object)
        return std::nullopt;
    return std::any_cast<T>(field->get(object));
}

} // namespace Headless
