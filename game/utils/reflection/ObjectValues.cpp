#include "game/utils/reflection/ObjectValues.hpp"

#include "engine/core/Log.hpp"
#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/reflection/SequenceAccess.hpp"
#include "game/utils/reflection/TypeNames.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <vector>

namespace Tessivar::Utils {

namespace {

using Engine::Reflect::Access;
using Engine::Reflect::FieldInfo;
using Engine::Reflect::PropertyInfo;
using Engine::Reflect::TypeInfo;

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Lower(x) == Lower(y); });
}

/// A field or a property found by name.
struct Member {
    const FieldInfo* field = nullptr;
    const PropertyInfo* property = nullptr;

    explicit operator bool() const { return field || property; }

    std::any Get(const ObjectRef& source) const {
        if (field)
            return field->get(source.PartOf(*field->declaringType));
        return property->get(source.PartOf(*property->declaringType));
    }

    void Set(const ObjectRef& source, const std::any& value) const {
        const std::string& name = field ? field->name : property->name;
        const TypeInfo& declaring = *(field ? field->declaringType : property->declaringType);
        const std::type_index type = field ? field->type : property->type;
        if (property && !property->set)
            throw std::invalid_argument(
                fmt::format("The property {} of {} has no setter", name, declaring.name));
        if (value.type() != type)
            throw InvalidConversionError(
                fmt::format("A value of type {} cannot be stored in {} of {}, of type {}",
                            TypeName(value.type()), name, declaring.name, TypeName(type)));
        if (field)
            field->set(source.PartOf(declaring), value);
        else
            property->set(source.PartOf(declaring), value);
    }
};

bool InheritedAccess(Access access) {
    return access != Access::Private;
}

/// The properties `type` has, in the order they are looked at: its own, then the inherited non-private ones.
std::vector<const PropertyInfo*> PropertiesOf(const TypeInfo& type) {
    std::vector<const PropertyInfo*> properties;
    for (const auto& property : type.properties)
        properties.push_back(&property);
    for (const TypeInfo* base = type.Base(); base; base = base->Base())
        for (const auto& property : base->properties)
            if (InheritedAccess(property.access))
                properties.push_back(&property);
    return properties;
}

const PropertyInfo* PropertyNamed(const TypeInfo& type, std::string_view name) {
    // Two properties can differ only in letter case; the one spelled exactly as asked wins.
    const auto properties = PropertiesOf(type);
    for (const PropertyInfo* property : properties)
        if (property->name == name)
            return property;
    for (const PropertyInfo* property : properties)
        if (EqualsIgnoringCase(property->name, name))
            return property;
    return nullptr;
}

const FieldInfo* DeclaredField(const TypeInfo& type, std::string_view name) {
    for (const auto& field : type.fields)
        if (field.name == name)
            return &field;
    return nullptr;
}

Member ReadableMember(const ObjectRef& source, std::string_view name) {
    if (source.Empty())
        return {};
    for (const TypeInfo* type = source.Type(); type; type = type->Base()) {
        if (const FieldInfo* field = DeclaredField(*type, name))
            return {field, nullptr};
        if (const PropertyInfo* property = PropertyNamed(*type, name))
            return {nullptr, property};
    }
    return {};
}

Member WritableMember(const TypeInfo& type, std::string_view name) {
    if (const FieldInfo* field = DeclaredField(type, name))
        return {field, nullptr};
    for (const TypeInfo* base = type.Base(); base; base = base->Base())
        for (const auto& field : base->fields)
            if (field.name == name && InheritedAccess(field.access))
                return {&field, nullptr};
    if (const PropertyInfo* property = PropertyNamed(type, name))
        return {nullptr, property};
    return {};
}

} // namespace

std::any GetObjectValue(const ObjectRef& source, std::string_view name) {
    const Member member = ReadableMember(source, name);
    return member ? member.Get(source) : std::any();
}

std::any GetObjectValue(const ObjectRef& source, std::string_view name, int index) {
    if (index < 0)
        throw ArgumentOutOfRangeError("index", "must not be negative");
    const std::any sequence = GetObjectValue(source, name);
    const SequenceAccess* access = FindSequenceAccess(sequence.type());
    if (!access || access->count(sequence) <= static_cast<std::size_t>(index))
        return {};
    return access->at(sequence, static_cast<std::size_t>(index));
}

void SetObjectValue(const ObjectRef& source, std::string_view name, const std::any& value) {
    if (source.Empty())
        throw ArgumentMissingError("source");
    const Member member = WritableMember(*source.Type(), name);
    if (!member)
        return;
    try {
        member.Set(source, value);
    } catch (const std::exception& failure) {
        Engine::Log::Warning(failure.what());
    }
}

void SetObjectValue(const ObjectRef& source, std::string_view name, int index, const std::any& value) {
    const Member member = ReadableMember(source, name);
    if (!member)
        return;
    std::any list = member.Get(source);
    const SequenceAccess* access = FindSequenceAccess(list.type());
    if (!access || !access->setAt)
        return;
    try {
        if (index < 0)
            throw ArgumentOutOfRangeError("index", "must not be negative");
        access->setAt(list, static_cast<std::size_t>(index), value);
        member.Set(source, list);
    } catch (const std::exception& failure) {
        Engine::Log::Warning(failure.what());
    }
}

} // namespace Tessivar::Utils
