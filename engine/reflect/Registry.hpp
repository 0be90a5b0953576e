#pragma once

#include "engine/reflect/ContentRules.hpp"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {
class Component;
class Object;
} // namespace Engine

namespace Engine::Reflect {

class LoadContext;
class CopyContext;

enum class Access { Public, Protected, Private };

/// One field of a described class, in declared order, with the operations data loading and copying need.
struct TypeInfo;

struct FieldInfo {
    std::string name;
    /// The class that declares the field; `load` and `copy` take a pointer to that class.
    const TypeInfo* declaringType = nullptr;
    Access access = Access::Public;
    std::type_index type = typeid(void);
    /// Sets the field of `object` from authored JSON.
    std::function<void(void* object, const nlohmann::json& value, LoadContext& context)> load;
    /// Copies the field from `source` to `target`, re-pointing references into a copied tree.
    std::function<void(const void* source, void* target, CopyContext& context)> copy;
    /// Reads and writes the value by its C++ type (`std::any` of the field's type; a write of another
    /// type throws `std::bad_any_cast`).
    std::function<std::any(const void* object)> get;
    std::function<void(void* object, const std::any& value)> set;
    /// For a `Ref<T>` field: `T`, and whether the reference of `object` was never set.
    std::type_index referenced = typeid(void);
    std::function<bool(const void* object)> neverSet;
};

/// A property: a getter and, unless read-only, a setter.
struct PropertyInfo {
    std::string name;
    Access access = Access::Public;
    std::type_index type = typeid(void);
    const TypeInfo* declaringType = nullptr;
    std::function<std::any(const void* object)> get;
    std::function<void(void* object, const std::any& value)> set; ///< empty for a read-only property
};

/// A constructor by its parameter types; `create` takes the arguments in order and returns the new object.
struct ConstructorInfo {
    std::vector<std::type_index> parameters;
    std::function<std::shared_ptr<void>(const std::vector<std::any>& arguments)> create;
};

struct TypeInfo;

/// A public method that authored listeners can call: no parameter, or one bool, int, float or string.
struct MethodInfo {
    std::string name;
    /// The class that declares the method; the bound call takes a pointer to that class.
    const TypeInfo* declaringType = nullptr;
    /// Makes the call for an authored argument (null for none); empty when the argument does not fit.
    std::function<std::function<void(void* object)>(const nlohmann::json* argument)> bind;
};

/// A named value of an enumeration.
struct EnumMember {
    std::string name;
    int64_t value;
};

/// What the engine knows of one type: qualified name (`Tessivar.Profiles.PlayerProfile`, nested types
/// joined with `+`), base, fields, enumeration members and how to make one.
struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::type_index baseType = typeid(void);
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<PropertyInfo> properties;
    std::vector<ConstructorInfo> constructors;
    std::vector<EnumMember> enumMembers;
    bool isEnum = false;
    /// May be written to and read from binary object-graph streams; a stream naming any other type is
    /// refused, so that a file can never make the game create a type it did not mean to store.
    bool serializable = false;
    /// Set for component types: makes a default one.
    std::function<std::unique_ptr<Component>()> createComponent;
    /// Set for component types: the component as this class, for field access (null if it is not one).
    std::function<void*(Component*)> fromComponent;
    /// What authored data of this type needs of its own fields (the base's rules are the base's).
    std::vector<ContentRule> rules;

    /// The base type's entry, or null.
    const TypeInfo* Base() const;
    /// Own and inherited fields, base class fields first.
    std::vector<const FieldInfo*> AllFields() const;
    /// A field by exact name, own fields before the base chain's.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const EnumMember* FindEnumMember(std::string_view memberName) const;
    /// A property by exact name, own before the base chain's.
    const PropertyInfo* FindProperty(std::string_view propertyName) const;
    /// A method by name, own methods before the base chain's.
    const MethodInfo* FindMethod(std::string_view methodName) const;
};

/// The run-time registry of described types, by qualified name and by C++ type.
class Registry {
public:
    static Registry& Instance();

    /// Adds or replaces the entry of `info.cppType`; the entry may be extended (properties,
    /// constructors) while types are being registered.
    TypeInfo& Add(TypeInfo info);
    /// Adds a rule that a higher layer sets on a type of a lower one (which cannot name the higher
    /// layer's types); it stays when the type is registered again, and is added once.
    void AddRule(std::type_index type, ContentRule rule);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::type_index, std::vector<ContentRule>> addedRules;
};

/// The registered name of `type` ("TopDown.GUIManager"), for messages; its C++ name when it is not
/// registered.
std::string RegisteredName(std::type_index type);
template <class T> std::string RegisteredName() {
    return RegisteredName(typeid(T));
}

} // namespace Engine::Reflect
