#pragma once

#include "engine/core/Component.hpp"
#include "engine/reflect/AssetCodec.hpp"
#include "engine/reflect/Codec.hpp"
#include "engine/reflect/ListenerCodec.hpp"
#include "engine/reflect/Registry.hpp"

#include <any>
#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace Engine::Reflect {

namespace Detail {
template <class T, class Pointer> struct MethodBinder { static constexpr bool bindable = false; };
template <class T> struct MethodBinder<T, void (T::*)()> {
    static constexpr bool bindable = true;
    static std::function<void(void*)> Bind(void (T::*method)(), const nlohmann::json* argument) {
        if (argument)
            return {};
        return [method](void* object) {
            (static_cast<T*>(object)->*method)();
        };
    }
};
template <class T, class A> struct MethodBinder<T, void (T::*)(A)> {
    using Value = std::remove_cvref_t<A>;
    static constexpr bool bindable = std::is_same_v<Value, bool> || std::is_same_v<Value, int> ||
                                     std::is_same_v<Value, float> || std::is_same_v<Value, std::string>;
    static std::function<void(void*)> Bind(void (T::*method)(A), const nlohmann::json* argument) {
        if (!argument)
            return {};
        Value value{};
        if constexpr (std::is_same_v<Value, bool>) {
            if (!argument->is_boolean())
                return {};
        } else if constexpr (std::is_same_v<Value, std::string>) {
            if (!argument->is_string())
                return {};
        } else if constexpr (std::is_same_v<Value, int>) {
            if (!argument->is_number_integer())
                return {};
        } else if (!argument->is_number()) {
            return {};
        }
        value = argument->get<Value>();
        return [method, value](void* object) {
            (static_cast<T*>(object)->*method)(value);
        };
    }
};
template <class Field> struct ReferencedBy {};
template <class T> struct ReferencedBy<Ref<T>> { using type = T; };
} // namespace Detail

/// Registers a class described with BOOST_DESCRIBE_CLASS under its qualified name: its own fields in
/// declared order (the base's come from the base's own entry), and a factory when it is a component.
template <class T> TypeInfo& RegisterClass(std::string name) {
    namespace bd = boost::describe;
    TypeInfo info;
    info.name = std::move(name);
    info.cppType = typeid(T);
    using Bases = bd::describe_bases<T, bd::mod_any_access>;
    if constexpr (boost::mp11::mp_size<Bases>::value > 0)
        info.baseType = typeid(typename boost::mp11::mp_front<Bases>::type);
    boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_any_access>>([&](auto D) {
        using Desc = decltype(D);
        using Field = std::remove_cvref_t<decltype(std::declval<T&>().*Desc::pointer)>;
        FieldInfo field;
        field.name = Desc::name;
        field.access = (Desc::modifiers & bd::mod_public)      ? Access::Public
                       : (Desc::modifiers & bd::mod_protected) ? Access::Protected
                                                               : Access::Private;
        field.type = typeid(Field);
        field.load = [](void* object, const nlohmann::json& value, LoadContext& context) {
            Codec<Field>::Load(static_cast<T*>(object)->*Desc::pointer, value, context);
        };
        field.copy = [](const void* source, void* target, CopyContext& context) {
            Codec<Field>::Copy(static_cast<const T*>(source)->*Desc::pointer,
                               static_cast<T*>(target)->*Desc::pointer, context);
        };
        field.get = [](const void* object) {
            return std::any(static_cast<const T*>(object)->*Desc::pointer);
        };
        field.set = [](void* object, const std::any& value) {
            static_cast<T*>(object)->*Desc::pointer = std::any_cast<const Field&>(value);
        };
        if constexpr (requires { typename Detail::ReferencedBy<Field>::type; }) {
            field.referenced = typeid(typename Detail::ReferencedBy<Field>::type);
            field.neverSet = [](const void* object) {
                return !(static_cast<const T*>(object)->*Desc::pointer).WasSet();
            };
        }
        info.fields.push_back(std::move(field));
    });
    boost::mp11::mp_for_each<bd::describe_members<T, bd::mod_public | bd::mod_function>>([&](auto D) {
        using Desc = decltype(D);
        using Binder = Detail::MethodBinder<T, std::remove_cv_t<decltype(Desc::pointer)>>;
        if constexpr (Binder::bindable)
            info.methods.push_back({Desc::name, nullptr, [](const nlohmann::json* argument) {
                                        return Binder::Bind(Desc::pointer, argument);
                                    }});
    });
    if constexpr (requires { T::ContentRules(); }) {
        // A class that does not declare rules of its own inherits its base's function; those rules
        // belong to the base's entry.
        bool own = true;
        if constexpr (boost::mp11::mp_size<Bases>::value > 0) {
            using Base = typename boost::mp11::mp_front<Bases>::type;
            if constexpr (requires { Base::ContentRules(); })
                own = &T::ContentRules != &Base::ContentRules;
        }
        if (own)
            info.rules = T::ContentRules();
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        info.fromComponent = [](Component* c) -> void* {
            return dynamic_cast<T*>(c);
        };
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.createComponent = [] {
                return std::unique_ptr<Component>(std::make_unique<T>());
            };
    }
    return Registry::Instance().Add(std::move(info));
}

/// Adds a property of T's entry (registered already) from a getter and an optional setter.
template <class T, class Value>
void AddProperty(TypeInfo& entry, std::string name, Value (T::*getter)() const,
                 void (T::*setter)(Value) = nullptr, Access access = Access::Public) {
    using Plain = std::remove_cvref_t<Value>;
    PropertyInfo property;
    property.name = std::move(name);
    property.access = access;
    property.type = typeid(Plain);
    property.declaringType = &entry;
    property.get = [getter](const void* object) {
        return std::any(Plain((static_cast<const T*>(object)->*getter)()));
    };
    if (setter)
        property.set = [setter](void* object, const std::any& value) {
            (static_cast<T*>(object)->*setter)(std::any_cast<const Plain&>(value));
        };
    entry.properties.push_back(std::move(property));
}

/// Adds a constructor of T taking `Args` to T's entry.
template <class T, class... Args> void AddConstructor(TypeInfo& entry) {
    ConstructorInfo constructor;
    constructor.parameters = {std::type_index(typeid(Args))...};
    constructor.create = [](const std::vector<std::any>& arguments) -> std::shared_ptr<void> {
        if (arguments.size() != sizeof...(Args))
            throw std::invalid_argument("wrong number of constructor arguments");
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return std::make_shared<T>(std::any_cast<Args>(arguments[I])...);
        }
        (std::index_sequence_for<Args...>{});
    };
    entry.constructors.push_back(std::move(constructor));
}

/// Registers an enumeration described with BOOST_DESCRIBE_ENUM under its qualified name.
template <class E> TypeInfo& RegisterEnum(std::string name) {
    TypeInfo info;
    info.name = std::move(name);
    info.cppType = typeid(E);
    info.isEnum = true;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
        info.enumMembers.push_back({D.name, static_cast<int64_t>(D.value)});
    });
    return Registry::Instance().Add(std::move(info));
}

} // namespace Engine::Reflect
