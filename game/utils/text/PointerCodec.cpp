#include "game/utils/text/PointerCodec.hpp"

#include "game/utils/text/ObjectCodec.hpp"

namespace Tessivar::Utils::Text {

namespace {

/// The registered name of a derived run-time type, checked to be readable back.
std::string DerivedName(std::type_index type, std::type_index declared, const TextWalk& walk) {
    const auto& info = RequireRegistered(type, walk);
    for (const auto* level = info.Base(); level; level = level->Base())
        if (level->cppType == declared)
            return info.name;
    walk.Fail(info.name + " is not registered as derived from " + DisplayName(declared));
}

/// The codec of the type named by `typeName`, which must be `declared` or derived from it.
const ValueCodec& NamedCodec(const std::string& typeName, std::type_index declared, const TextWalk& walk) {
    const auto* info = Engine::Reflect::Registry::Instance().Find(typeName);
    if (!info)
        walk.Fail("the type " + typeName + " is not registered with the engine's reflection");
    bool derived = false;
    for (const auto* level = info; level && !derived; level = level->Base())
        derived = level->cppType == declared;
    if (!derived)
        walk.Fail(typeName + " is not a " + DisplayName(declared));
    return CodecTable::Instance().Require(info->cppType, walk);
}

std::pair<std::shared_ptr<void>, void*> Make(const ValueCodec& codec, std::type_index declared,
                                             const TextWalk& walk) {
    std::shared_ptr<void> made = codec.MakeShared();
    if (!made)
        walk.Fail(DisplayName(codec.Type()) + " has no default constructor");
    void* asDeclared = codec.Upcast(made.get(), declared);
    if (!asDeclared)
        walk.Fail(DisplayName(codec.Type()) + " is not a described " + DisplayName(declared));
    return {std::move(made), asDeclared};
}

} // namespace

void WritePointeeXml(Pointee pointee, std::type_index declared, pugi::xml_node element, TextWalk& walk) {
    const ValueCodec& codec = CodecTable::Instance().Require(pointee.type, walk);
    ObjectScope guard(walk, pointee.object, DisplayName(pointee.type));
    if (pointee.type != declared)
        element.append_attribute("xsi:type").set_value(DerivedName(pointee.type, declared, walk).c_str());
    codec.WriteXml(pointee.object, element, walk);
}

Json WritePointeeJson(Pointee pointee, std::type_index declared, TextWalk& walk) {
    const ValueCodec& codec = CodecTable::Instance().Require(pointee.type, walk);
    ObjectScope guard(walk, pointee.object, DisplayName(pointee.type));
    Json written = codec.WriteJson(pointee.object, walk);
    if (pointee.type == declared)
        return written;
    Json typed = Json::object();
    typed["$type"] = DerivedName(pointee.type, declared, walk);
    for (auto& [key, member] : written.items())
        typed[key] = std::move(member);
    return typed;
}

std::pair<std::shared_ptr<void>, void*> ReadPointeeXml(const pugi::xml_node& element,
                                                       std::type_index declared, TextWalk& walk) {
    const pugi::xml_attribute named = element.attribute("xsi:type");
    const ValueCodec& codec =
        named ? NamedCodec(named.value(), declared, walk) : CodecTable::Instance().Require(declared, walk);
    auto made = Make(codec, declared, walk);
    codec.ReadXml(element, made.first.get(), walk);
    return made;
}

std::pair<std::shared_ptr<void>, void*> ReadPointeeJson(const Json& json, std::type_index declared,
                                                        TextWalk& walk) {
    const bool named = json.is_object() && json.contains("$type");
    if (named && !json["$type"].is_string())
        walk.Fail("the member \"$type\" must name a type");
    const ValueCodec& codec = named ? NamedCodec(json["$type"].get<std::string>(), declared, walk)
                                    : CodecTable::Instance().Require(declared, walk);
    auto made = Make(codec, declared, walk);
    codec.ReadJson(json, made.first.get(), walk);
    return made;
}

} // namespace Tessivar::Utils::Text
