#pragma once

#include "engine/core/Component.hpp"
#include "engine/reflect/Registry.hpp"
#include "game/utils/reflection/ReflectionErrors.hpp"

#include <boost/describe/bases.hpp>
#include <boost/mp11/algorithm.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

namespace Tessivar::Utils {

namespace Detail {
const Engine::Reflect::TypeInfo& ClassTypeOf(std::type_index type);
[[noreturn]] void ThrowSeenThroughBase(std::type_index seenAs, std::type_index runTime);

/// The address of the part of `object` that `declaring` (T or a base on T's first-base chain) declares.
template <class T> void* PartOf(T* object, std::type_index declaring) {
    if (declaring == typeid(T))
        return object;
    if constexpr (boost::describe::has_describe_bases<T>::value) {
        using Bases = boost::describe::describe_bases<T, boost::describe::mod_any_access>;
        if constexpr (boost::mp11::mp_size<Bases>::value > 0) {
            using Base = typename boost::mp11::mp_front<Bases>::type;
            return PartOf<Base>(static_cast<Base*>(object), declaring);
        }
    }
    return nullptr;
}
} // namespace Detail

/// An object of a registered class as reflection sees it: where it lives and its run-time type. It does not
/// own the object, which must outlive it. An empty ObjectRef stands for no object.
class ObjectRef {
public:
    /// No object.
    ObjectRef() = default;

    /// `object` under its run-time type. For a component that is the class of the whole component (found
    /// through the registry's component casts); for any other class it is T, and an object of a polymorphic
    /// class seen through one of its bases is refused with std::invalid_argument, since its own members
    /// would be out of reach. Throws UnregisteredTypeError when that type was never registered.
    template <class T> static ObjectRef Of(T& object) {
        static_assert(!std::is_const_v<T>, "reflection may write to the object");
        if constexpr (std::is_base_of_v<Engine::Component, T>) {
            Engine::Component& component = object;
            return ObjectRef(component, Detail::ClassTypeOf(typeid(component)));
        } else {
            if constexpr (std::is_polymorphic_v<T>)
                if (typeid(object) != typeid(T))
                    Detail::ThrowSeenThroughBase(typeid(T), typeid(object));
            return ObjectRef(&object, Detail::ClassTypeOf(typeid(T)), [](void* whole, std::type_index part) {
                return Detail::PartOf<T>(static_cast<T*>(whole), part);
            });
        }
    }

    /// An object of exactly `type` at `address` whose C++ type is not known here (as CreateInstance makes
    /// them). Its base parts are taken to start at the same address, which holds for the registry's classes
    /// of single inheritance as long as no class below the root adds virtual functions.
    ObjectRef(void* address, const Engine::Reflect::TypeInfo& type);

    /// Whether this stands for no object.
    bool Empty() const { return type == nullptr; }
    /// The run-time type, or null when empty.
    const Engine::Reflect::TypeInfo* Type() const { return type; }
    /// Where the part of the object declared by `declaring` (its type or one of its bases) lives.
    void* PartOf(const Engine::Reflect::TypeInfo& declaring) const;

private:
    using Locator = void* (*)(void* address, std::type_index part);

    ObjectRef(void* address, const Engine::Reflect::TypeInfo& type, Locator locate);
    ObjectRef(Engine::Component& component, const Engine::Reflect::TypeInfo& type);

    void* address = nullptr;
    const Engine::Reflect::TypeInfo* type = nullptr;
    Locator locate = nullptr;
    Engine::Component* component = nullptr;
};

} // namespace Tessivar::Utils
