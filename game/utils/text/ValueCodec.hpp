#pragma once

#include "game/utils/text/TextWalk.hpp"

#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>
#include <type_traits>
#include <typeindex>

namespace Tessivar::Utils::Text {

/// The JSON model of the text forms; it keeps members in the order they are written.
using Json = nlohmann::ordered_json;

/// How values of one C++ type become XML and JSON. Values are passed by address (`const void*` to a value of
/// `Type()`); the accessors of the engine's reflection trade them as `std::any`, which `Peek` opens.
class ValueCodec {
public:
    virtual ~ValueCodec() = default;

    /// The C++ type handled.
    virtual std::type_index Type() const = 0;
    /// The element name of a value standing alone: the XML root, or an item of a list.
    virtual std::string ElementName() const = 0;
    /// Whether a value may be null (XML `xsi:nil`, JSON null).
    virtual bool Nullable() const { return false; }

    /// Writes the value into `element` (already named): its text, child elements or attributes.
    virtual void WriteXml(const void* value, pugi::xml_node element, TextWalk& walk) const = 0;
    /// Reads the value from `element` into `*value`.
    virtual void ReadXml(const pugi::xml_node& element, void* value, TextWalk& walk) const = 0;
    virtual Json WriteJson(const void* value, TextWalk& walk) const = 0;
    virtual void ReadJson(const Json& json, void* value, TextWalk& walk) const = 0;

    /// The value inside `box`, or null when the box holds another type.
    virtual const void* Peek(const std::any& box) const = 0;
    virtual void* Peek(std::any& box) const = 0;
    /// A new default value, or null when the type has no default constructor.
    virtual std::shared_ptr<void> MakeShared() const = 0;
    /// `value` seen as its base class `base` (the value itself for its own type), or null when `base` is
    /// not one of its classes.
    virtual void* Upcast(void* value, std::type_index base) const { return base == Type() ? value : nullptr; }
};

/// The type-bound half of a codec: boxing and making values of T.
template <class T, class Base = ValueCodec> class TypedCodec : public Base {
public:
    std::type_index Type() const final { return typeid(T); }
    const void* Peek(const std::any& box) const final { return std::any_cast<T>(&box); }
    void* Peek(std::any& box) const final { return std::any_cast<T>(&box); }
    std::shared_ptr<void> MakeShared() const final {
        if constexpr (std::is_default_constructible_v<T>)
            return std::make_shared<T>();
        else
            return nullptr;
    }

protected:
    static const T& Of(const void* value) { return *static_cast<const T*>(value); }
    static T& Of(void* value) { return *static_cast<T*>(value); }
};

/// The readable C++ name of a type, for messages.
std::string DisplayName(std::type_index type);
/// The last part of a qualified registry name: "ElementProfile" for
/// "Tessivar.Profiles.PlayerProfile+ElementProfile".
std::string ShortName(std::string_view qualifiedName);
/// Whether `name` may name an XML element (and a JSON member) of the text forms.
bool IsXmlName(std::string_view name);
/// Whether `element` carries `nil="true"` of the XML schema-instance namespace, under whatever prefix the
/// document binds to it (or "xsi" left unbound, as older texts have it).
bool IsNil(const pugi::xml_node& element);
/// The whole text of `element`: its text and CDATA pieces joined, as a comment or a CDATA section may split
/// it. An element inside it fails the walk, as a text has no place for its data.
std::string TextOf(const pugi::xml_node& element, TextWalk& walk);
/// The JSON kind of a value, for messages ("a string", "an object", ...).
std::string JsonKindOf(const Json& json);

} // namespace Tessivar::Utils::Text
