#pragma once

#include "engine/reflect/Registry.hpp"
#include "game/utils/reflection/ObjectRef.hpp"

#include <any>
#include <memory>
#include <vector>

namespace Tessivar::Utils {

/// An object made from a run-time type: shared ownership of it and its registered type.
struct DynamicObject {
    std::shared_ptr<void> pointer;
    const Engine::Reflect::TypeInfo* type = nullptr;

    /// The object as GetObjectValue and SetObjectValue take it (empty when there is none).
    ObjectRef Ref() const { return type && pointer ? ObjectRef(pointer.get(), *type) : ObjectRef(); }
};

/// A new object of `type`, made by its registered constructor whose parameter types are exactly the types
/// the `arguments` hold, in order (an int argument does not match a long parameter; a text is a
/// std::string, not a C string). Throws MissingConstructorError when no constructor matches; a failing
/// constructor passes its error on.
DynamicObject CreateInstance(const Engine::Reflect::TypeInfo& type,
                             const std::vector<std::any>& arguments = {});

/// The same for the registered class T. Throws UnregisteredTypeError when T was never registered.
template <class T> std::shared_ptr<T> CreateInstance(const std::vector<std::any>& arguments = {}) {
    return std::static_pointer_cast<T>(CreateInstance(Detail::ClassTypeOf(typeid(T)), arguments).pointer);
}

} // namespace Tessivar::Utils
