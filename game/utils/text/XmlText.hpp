#pragma once

#include "engine/core/Log.hpp"
#include "game/utils/text/TextErrors.hpp"
#include "game/utils/text/TextTypes.hpp"

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Tessivar::Utils {

namespace Text {

template <class T> struct IsSharedPointer : std::false_type {};
template <class T> struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};

/// The object a write starts from, as its run-time type; a null shared pointer cannot be written.
template <class T> Pointee RootOf(const T& obj) {
    if constexpr (IsSharedPointer<T>::value) {
        if (!obj)
            throw TextSerializationError("a null object cannot be written");
        return RootOf(*obj);
    } else if constexpr (std::is_polymorphic_v<T>) {
        return {dynamic_cast<const void*>(&obj), typeid(obj)};
    } else {
        return {&obj, typeid(T)};
    }
}

/// The XML text of the root value (see `Serialize`); throws on failure.
std::string WriteXmlText(Pointee root);
/// Reads XML text into `*value` of type `type`; a nil root leaves the value as it is. Throws on failure.
void ReadXmlText(std::string_view xml, void* value, std::type_index type);

} // namespace Text

/// The XML text of `obj` as its run-time type: an XML declaration, then an element named after the type
/// (the last part of its registered name) holding one element per public field and public read-write
/// property, lists as one element per item, null shared objects as `xsi:nil="true"`. On failure (a type with
/// no text form, a cycle, ...) the failure is logged as a warning and the result is empty.
template <class T> std::string Serialize(const T& obj) {
    try {
        RegisterTextType<T>();
        return Text::WriteXmlText(Text::RootOf(obj));
    } catch (const std::exception& e) {
        Engine::Log::Warning(e.what());
        return {};
    }
}

/// Reads XML text written for T into `result` and returns true; a nil root gives T's empty value (null for
/// a shared pointer), a root element of another type is a failure. On failure the failure is logged as a
/// warning, `result` is set to T's empty value and the result is false.
template <class T> bool TryDeserialize(std::string_view xml, T& result) {
    try {
        RegisterTextType<T>();
        T value{};
        Text::ReadXmlText(xml, &value, typeid(T));
        result = std::move(value);
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Warning(e.what());
        result = T{};
        return false;
    }
}

/// The value read from `xml`, or `def` when reading fails.
template <class T> T Deserialize(std::string_view xml, T def) {
    T result{};
    return TryDeserialize(xml, result) ? result : def;
}

/// The value read from `xml`, or T's empty value when reading fails.
template <class T> T Deserialize(std::string_view xml) {
    return Deserialize(xml, T{});
}

} // namespace Tessivar::Utils
