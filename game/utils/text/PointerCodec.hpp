#pragma once

#include "game/utils/text/CodecTable.hpp"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace Tessivar::Utils::Text {

/// What a shared object is when written: its address and its run-time type.
struct Pointee {
    const void* object;
    std::type_index type;
};

/// Writes a shared object of run-time type `pointee.type` declared as `declared`; a derived object names its
/// registered type in `xsi:type` (JSON: a first member "$type"). Guards against cycles.
void WritePointeeXml(Pointee pointee, std::type_index declared, pugi::xml_node element, TextWalk& walk);
Json WritePointeeJson(Pointee pointee, std::type_index declared, TextWalk& walk);
/// Makes and reads a new object declared as `declared` (or the derived type the text names); returns it
/// with its address as a `declared`.
std::pair<std::shared_ptr<void>, void*> ReadPointeeXml(const pugi::xml_node& element,
                                                       std::type_index declared, TextWalk& walk);
std::pair<std::shared_ptr<void>, void*> ReadPointeeJson(const Json& json, std::type_index declared,
                                                        TextWalk& walk);

/// Shared objects: null as `xsi:nil="true"` (JSON null), otherwise the object itself. Reading always makes
/// new objects, so an object shared twice in the graph comes back as two.
template <class P> class PointerCodec final : public TypedCodec<std::shared_ptr<P>> {
public:
    std::string ElementName() const override {
        TextWalk top;
        return CodecTable::Instance().Require(typeid(P), top).ElementName();
    }
    bool Nullable() const override { return true; }

    void WriteXml(const void* value, pugi::xml_node element, TextWalk& walk) const override {
        const auto& pointer = this->Of(value);
        if (!pointer)
            element.append_attribute("xsi:nil").set_value("true");
        else
            WritePointeeXml(Of(*pointer), typeid(P), element, walk);
    }
    void ReadXml(const pugi::xml_node& element, void* value, TextWalk& walk) const override {
        auto& pointer = this->Of(value);
        if (IsNil(element)) {
            pointer.reset();
            return;
        }
        auto [made, asDeclared] = ReadPointeeXml(element, typeid(P), walk);
        pointer = std::shared_ptr<P>(std::move(made), static_cast<P*>(asDeclared));
    }
    Json WriteJson(const void* value, TextWalk& walk) const override {
        const auto& pointer = this->Of(value);
        return pointer ? WritePointeeJson(Of(*pointer), typeid(P), walk) : Json(nullptr);
    }
    void ReadJson(const Json& json, void* value, TextWalk& walk) const override {
        auto& pointer = this->Of(value);
        if (json.is_null()) {
            pointer.reset();
            return;
        }
        auto [made, asDeclared] = ReadPointeeJson(json, typeid(P), walk);
        pointer = std::shared_ptr<P>(std::move(made), static_cast<P*>(asDeclared));
    }

    /// The object as its run-time type.
    static Pointee Of(const P& object) {
        if constexpr (std::is_polymorphic_v<P>)
            return {dynamic_cast<const void*>(&object), typeid(object)};
        else
            return {&object, typeid(P)};
    }
    using TypedCodec<std::shared_ptr<P>>::Of;
};

} // namespace Tessivar::Utils::Text
