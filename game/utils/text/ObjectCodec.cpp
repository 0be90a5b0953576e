#include "game/utils/text/ObjectCodec.hpp"

#include "game/utils/text/CodecTable.hpp"
#include "game/utils/text/TextErrors.hpp"

#include <set>

namespace Tessivar::Utils::Text {

using Engine::Reflect::Access;
using Engine::Reflect::TypeInfo;

std::vector<TextMember> TextMembers(const TypeInfo& type) {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* level = &type; level; level = level->Base()) {
        chain.insert(chain.begin(), level);
        // Without the base's entry its members would be dropped without a word.
        if (level->baseType != typeid(void) && !level->Base())
            throw TextSerializationError("the base " + DisplayName(level->baseType) + " of " + level->name +
                                  " is not registered with the engine's reflection");
    }
    std::vector<TextMember> members;
    std::set<std::string> names;
    auto add = [&](TextMember member) {
        if (!IsXmlName(member.name))
            throw TextSerializationError("the member '" + member.name + "' of " + type.name +
                                  " cannot be named in XML");
        if (!names.insert(member.name).second)
            throw TextSerializationError("the name '" + member.name + "' is used by two members of " + type.name);
        members.push_back(std::move(member));
    };
    for (const TypeInfo* level : chain) {
        for (const auto& field : level->fields)
            if (field.access == Access::Public)
                add({field.name, field.type, level, field.get, field.set});
        // A property without a setter could be written but never read back, so it is left out.
        for (const auto& property : level->properties)
            if (property.access == Access::Public && property.get && property.set)
                add({property.name, property.type, level, property.get, property.set});
    }
    return members;
}

const TypeInfo& RequireRegistered(std::type_index type, const TextWalk& walk) {
    const TypeInfo* info = Engine::Reflect::Registry::Instance().Find(type);
    if (!info)
        walk.Fail("the type " + DisplayName(type) + " is not registered with the engine's reflection");
    return *info;
}

std::string ObjectCodecBase::ElementName() const {
    const TypeInfo* info = Engine::Reflect::Registry::Instance().Find(Type());
    if (!info)
        throw TextSerializationError("the type " + DisplayName(Type()) +
                              " is not registered with the engine's reflection");
    return ShortName(info->name);
}

void* ObjectCodecBase::At(void* object, const TextMember& member, const TextWalk& walk) const {
    void* at = Upcast(object, member.declaringType->cppType);
    if (!at)
        walk.Fail(member.declaringType->name + " is not a described base of " + DisplayName(Type()));
    return at;
}

void ObjectCodecBase::WriteXml(const void* value, pugi::xml_node element, TextWalk& walk) const {
    const TypeInfo& info = RequireRegistered(Type(), walk);
    for (const TextMember& member : TextMembers(info)) {
        WalkScope scope(walk, member.name);
        const ValueCodec& codec = CodecTable::Instance().Require(member.type, walk);
        const std::any box = member.get(At(const_cast<void*>(value), member, walk));
        const void* inside = codec.Peek(box);
        if (!inside)
            walk.Fail("the member's accessor gives another type than " + DisplayName(member.type));
        codec.WriteXml(inside, element.append_child(member.name.c_str()), walk);
    }
}

void ObjectCodecBase::ReadXml(const pugi::xml_node& element, void* value, TextWalk& walk) const {
    const TypeInfo& info = RequireRegistered(Type(), walk);
    for (const TextMember& member : TextMembers(info)) {
        const pugi::xml_node child = element.child(member.name.c_str());
        if (!child)
            continue;
        WalkScope scope(walk, member.name);
        const ValueCodec& codec = CodecTable::Instance().Require(member.type, walk);
        if (IsNil(child) && !codec.Nullable())
            walk.Fail("a " + DisplayName(member.type) + " cannot be null");
        void* at = At(value, member, walk);
        std::any box = member.get(at);
        void* inside = codec.Peek(box);
        if (!inside)
            walk.Fail("the member's accessor gives another type than " + DisplayName(member.type));
        codec.ReadXml(child, inside, walk);
        member.set(at, box);
    }
}

Json ObjectCodecBase::WriteJson(const void* value, TextWalk& walk) const {
    const TypeInfo& info = RequireRegistered(Type(), walk);
    Json out = Json::object();
    for (const TextMember& member : TextMembers(info)) {
        WalkScope scope(walk, member.name);
        const ValueCodec& codec = CodecTable::Instance().Require(member.type, walk);
        const std::any box = member.get(At(const_cast<void*>(value), member, walk));
        const void* inside = codec.Peek(box);
        if (!inside)
            walk.Fail("the member's accessor gives another type than " + DisplayName(member.type));
        out[member.name] = codec.WriteJson(inside, walk);
    }
    return out;
}

void ObjectCodecBase::ReadJson(const Json& json, void* value, TextWalk& walk) const {
    const TypeInfo& info = RequireRegistered(Type(), walk);
    if (!json.is_object())
        walk.Fail("expected an object for " + info.name + ", found " + JsonKindOf(json));
    for (const TextMember& member : TextMembers(info)) {
        const auto it = json.find(member.name);
        if (it == json.end())
            continue;
        WalkScope scope(walk, member.name);
        const ValueCodec& codec = CodecTable::Instance().Require(member.type, walk);
        if (it->is_null() && !codec.Nullable())
            walk.Fail("a " + DisplayName(member.type) + " cannot be null");
        void* at = At(value, member, walk);
        std::any box = member.get(at);
        void* inside = codec.Peek(box);
        if (!inside)
            walk.Fail("the member's accessor gives another type than " + DisplayName(member.type));
        codec.ReadJson(*it, inside, walk);
        member.set(at, box);
    }
}

} // namespace Tessivar::Utils::Text
