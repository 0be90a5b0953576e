#include "engine/reflect/Registry.hpp"

#include <algorithm>

namespace Engine::Reflect {

const TypeInfo* TypeInfo::Base() const {
    return baseType == typeid(void) ? nullptr : Registry::Instance().Find(baseType);
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (const TypeInfo* base = Base())
        out = base->AllFields();
    for (const auto& f : fields)
        out.push_back(&f);
    return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const auto& f : t->fields)
            if (f.name == fieldName)
                return &f;
    return nullptr;
}

const PropertyInfo* TypeInfo::FindProperty(std::string_view propertyName) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const auto& p : t->properties)
            if (p.name == propertyName)
                return &p;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const auto& m : t->methods)
            if (m.name == methodName)
                return &m;
    return nullptr;
}

const EnumMember* TypeInfo::FindEnumMember(std::string_view memberName) const {
    for (const auto& m : enumMembers)
        if (m.name == memberName)
            return &m;
    return nullptr;
}

Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

TypeInfo& Registry::Add(TypeInfo info) {
    if (auto added = addedRules.find(info.cppType); added != addedRules.end())
        info.rules.insert(info.rules.end(), added->second.begin(), added->second.end());
    if (auto it = byType.find(info.cppType); it != byType.end()) {
        TypeInfo& existing = *it->second;
        byName.erase(existing.name);
        existing = std::move(info);
        for (auto& f : existing.fields)
            f.declaringType = &existing;
        for (auto& m : existing.methods)
            m.declaringType = &existing;
        for (auto& p : existing.properties)
            p.declaringType = &existing;
        byName[existing.name] = &existing;
        return existing;
    }
    types.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* added = types.back().get();
    for (auto& f : added->fields)
        f.declaringType = added;
    for (auto& m : added->methods)
        m.declaringType = added;
    for (auto& p : added->properties)
        p.declaringType = added;
    byName[added->name] = added;
    byType.emplace(added->cppType, added);
    return *added;
}

void Registry::AddRule(std::type_index type, ContentRule rule) {
    std::vector<ContentRule>& rules = addedRules[type];
    const bool known = std::any_of(rules.begin(), rules.end(), [&](const ContentRule& other) {
        return other.kind == rule.kind && other.field == rule.field && other.components == rule.components &&
               other.onlyBeside == rule.onlyBeside;
    });
    if (known)
        return;
    rules.push_back(rule);
    if (auto it = byType.find(type); it != byType.end())
        it->second->rules.push_back(std::move(rule));
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

std::string RegisteredName(std::type_index type) {
    if (const TypeInfo* info = Registry::Instance().Find(type))
        return info->name;
    return type.name();
}

} // namespace Engine::Reflect
