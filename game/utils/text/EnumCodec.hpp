#pragma once

#include "game/utils/text/ObjectCodec.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Tessivar::Utils::Text {

/// The member name of `value` in a registered enumeration, or its number when no member has it.
std::string EnumText(const Engine::Reflect::TypeInfo& type, std::int64_t value);
/// The value of a member name, or of a number; nothing for any other text.
std::optional<std::int64_t> EnumValue(const Engine::Reflect::TypeInfo& type, std::string_view text);

/// Enumerations registered with the engine's reflection, by member name (a value without a name by its
/// number), in XML and in JSON; reading takes names and numbers.
template <class E> class EnumCodec final : public TypedCodec<E> {
public:
    using Underlying = std::underlying_type_t<E>;

    std::string ElementName() const override {
        TextWalk top;
        return ShortName(RequireRegistered(typeid(E), top).name);
    }
    void WriteXml(const void* value, pugi::xml_node element, TextWalk& walk) const override {
        element.text().set(Text(value, walk).c_str());
    }
    void ReadXml(const pugi::xml_node& element, void* value, TextWalk& walk) const override {
        Read(element.text().get(), value, walk);
    }
    Json WriteJson(const void* value, TextWalk& walk) const override { return Text(value, walk); }
    void ReadJson(const Json& json, void* value, TextWalk& walk) const override {
        if (json.is_number_integer()) {
            Read(json.dump(), value, walk);
            return;
        }
        if (!json.is_string())
            walk.Fail("expected an enumeration member name, found " + JsonKindOf(json));
        Read(json.get<std::string>(), value, walk);
    }

private:
    std::string Text(const void* value, TextWalk& walk) const {
        return EnumText(RequireRegistered(typeid(E), walk), static_cast<std::int64_t>(this->Of(value)));
    }
    void Read(const std::string& text, void* value, TextWalk& walk) const {
        const auto& type = RequireRegistered(typeid(E), walk);
        const auto number = EnumValue(type, text);
        if (!number || !std::in_range<Underlying>(*number))
            walk.Fail("'" + text + "' is not a value of " + type.name);
        this->Of(value) = static_cast<E>(static_cast<Underlying>(*number));
    }
};

} // namespace Tessivar::Utils::Text
