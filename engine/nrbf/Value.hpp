#pragma once

#include "engine/nrbf/PrimitiveValue.hpp"

#include <compare>
#include <cstdint>
#include <variant>

namespace Engine::Nrbf {

/// The null value of a member or array item.
struct Null {
    bool operator==(const Null&) const = default;
};

/// An object (class instance, array or string) of a `Graph`, by its index there.
struct ObjectRef {
    std::uint32_t index = 0;
    auto operator<=>(const ObjectRef&) const = default;
};

/// What a member or array item holds: null, a primitive, or an object of the graph.
using Value = std::variant<Null, PrimitiveValue, ObjectRef>;

/// Whether the value is null.
inline bool IsNull(const Value& value) {
    return std::holds_alternative<Null>(value);
}

/// The primitive of kind `T` the value holds (e.g. `PrimitiveIf<std::int32_t>(v)`), or nullptr.
template <class T> const T* PrimitiveIf(const Value& value) {
    const auto* primitive = std::get_if<PrimitiveValue>(&value);
    return primitive ? std::get_if<T>(primitive) : nullptr;
}

/// The object the value refers to, or nullptr.
inline const ObjectRef* RefIf(const Value& value) {
    return std::get_if<ObjectRef>(&value);
}

} // namespace Engine::Nrbf
