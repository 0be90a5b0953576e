#include "game/utils/reflection/StringValue.hpp"

#include "game/utils/reflection/ReflectionErrors.hpp"

#include <fmt/format.h>
#include <map>
#include <typeindex>
#include <utility>

namespace Tessivar::Utils {

namespace {

/// Annotations by enumeration and member name.
using Annotations = std::map<std::pair<std::type_index, std::string>, StringValue, std::less<>>;

Annotations& AllAnnotations() {
    static Annotations annotations;
    return annotations;
}

} // namespace

void StringValue::Annotate(const Engine::Reflect::TypeInfo& type, std::string_view memberName,
                           StringValue annotation) {
    if (!type.isEnum || !type.FindEnumMember(memberName))
        throw MissingEntryError(fmt::format("{} has no member \"{}\" to annotate", type.name, memberName));
    AllAnnotations().insert_or_assign({type.cppType, std::string(memberName)}, std::move(annotation));
}

const StringValue* StringValue::Find(const Engine::Reflect::TypeInfo& type, std::string_view memberName) {
    const auto& annotations = AllAnnotations();
    const auto found = annotations.find(std::pair(type.cppType, std::string(memberName)));
    return found == annotations.end() ? nullptr : &found->second;
}

std::string StringValue::GetStringValue(const Engine::Reflect::TypeInfo& type, std::int64_t value) {
    const auto* member = MemberNaming(type, value);
    if (!member)
        return {};
    const StringValue* annotation = Find(type, member->name);
    return annotation ? annotation->Value() : std::string();
}

} // namespace Tessivar::Utils
