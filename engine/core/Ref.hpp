#pragma once

#include "engine/core/Errors.hpp"
#include "engine/core/Object.hpp"

#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace Engine {

/// A handle to an engine object that the holder does not own. Reads empty once the target is destroyed;
/// using an empty handle throws `EmptyReferenceError`, never touches freed memory. Look it up where it is
/// used: do not keep the pointer from `Get()` across frames.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or null when it was never set or is gone.
    T* Get() const {
        // Only ever set from a T, so the object behind the id is a T.
        return static_cast<T*>(Object::Find(id));
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Value(); }
    T& operator*() const { return Value(); }
    T& Value() const {
        T* target = Get();
        if (!target)
            throw EmptyReferenceError(
                "The reference to " + TypeNameOf(typeid(T)) +
                    (id.generation == 0 ? " was never set" : " points at a destroyed object"),
                typeid(T), id.generation == 0);
        return *target;
    }
    /// True when the handle was set once, even if its target is gone now.
    bool WasSet() const { return id.generation != 0; }
    ObjectId Id() const { return id; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId id;
};

} // namespace Engine
