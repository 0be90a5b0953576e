#pragma once

#include "game/utils/reflection/EnumInfo.hpp"

#include <string>
#include <string_view>

namespace Tessivar::Utils {

/// An annotation that gives a member of an enumeration a text of its own (see GetEnumValue and
/// GetEnumMember). C++ has no attributes that can be read at run time, so annotations are placed on
/// registered enumerations through Annotate, usually next to RegisterEnum, before other threads read them.
class StringValue {
public:
    explicit StringValue(std::string value_) : value(std::move(value_)) {}

    /// The annotation's text.
    const std::string& Value() const { return value; }

    /// Places `annotation` on the member `memberName` of the registered enumeration `type`, replacing an
    /// earlier one; throws MissingEntryError when the enumeration has no such member.
    static void Annotate(const Engine::Reflect::TypeInfo& type, std::string_view memberName,
                         StringValue annotation);
    /// Places an annotation with `text` on the member that names `member`.
    template <class E> static void Annotate(E member, std::string text) {
        const auto& type = EnumTypeOf<E>();
        const auto* named = MemberNaming(type, EnumBits(member));
        Annotate(type, named ? std::string_view(named->name) : std::string_view(),
                 StringValue(std::move(text)));
    }

    /// The annotation placed on the member `memberName` of `type` itself, or null.
    static const StringValue* Find(const Engine::Reflect::TypeInfo& type, std::string_view memberName);

    /// The Value of the annotation on the member that names `value`, or "" when that member has none or
    /// no member names it.
    static std::string GetStringValue(const Engine::Reflect::TypeInfo& type, std::int64_t value);
    template <class E> static std::string GetStringValue(E value) {
        return GetStringValue(EnumTypeOf<E>(), EnumBits(value));
    }

private:
    std::string value;
};

} // namespace Tessivar::Utils
