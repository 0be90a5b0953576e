#include "game/utils/text/ValueCodec.hpp"

#include "engine/nrbf/Utf8.hpp"

#include <cctype>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <optional>
#include <string_view>

namespace Tessivar::Utils::Text {

std::string DisplayName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortName(std::string_view qualifiedName) {
    const auto cut = qualifiedName.find_last_of(".+");
    return std::string(cut == std::string_view::npos ? qualifiedName : qualifiedName.substr(cut + 1));
}

bool IsXmlName(std::string_view name) {
    if (name.empty())
        return false;
    // ASCII letters, digits, '_', '-' and '.', plus any non-ASCII byte of a UTF-8 letter; no ':' (which would
    // declare a namespace prefix) and no leading digit, '-' or '.'.
    auto isStart = [](unsigned char c) {
        return std::isalpha(c) || c == '_' || c >= 0x80;
    };
    auto isPart = [&](unsigned char c) {
        return isStart(c) || std::isdigit(c) || c == '-' || c == '.';
    };
    if (!isStart(static_cast<unsigned char>(name.front())))
        return false;
    for (char c : name)
        if (!isPart(static_cast<unsigned char>(c)))
            return false;
    return true;
}

namespace {

constexpr std::string_view SchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";

// The namespace a prefix stands for at `element`, from the nearest declaration; nothing when unbound.
std::optional<std::string_view> NamespaceOf(std::string_view prefix, pugi::xml_node element) {
    const std::string declaration = "xmlns:" + std::string(prefix);
    for (; element; element = element.parent())
        if (const pugi::xml_attribute bound = element.attribute(declaration.c_str()))
            return std::string_view(bound.value());
    return std::nullopt;
}

} // namespace

bool IsNil(const pugi::xml_node& element) {
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        const auto colon = name.find(':');
        if (colon == std::string_view::npos || name.substr(colon + 1) != "nil")
            continue;
        const std::string_view prefix = name.substr(0, colon);
        const auto bound = NamespaceOf(prefix, element);
        if (bound ? *bound == SchemaInstance : prefix == "xsi")
            return attribute.as_bool(false);
    }
    return false;
}

std::string TextOf(const pugi::xml_node& element, TextWalk& walk) {
    std::string text;
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            walk.Fail("the text holds an element <" + std::string(child.name()) +
                      ">, which a text cannot carry");
    }
    // The parser turns a character reference past U+10FFFF into bytes that are no UTF-8 character.
    if (!Engine::Nrbf::IsValidUtf8(text))
        walk.Fail("the text holds a character reference to no character");
    return text;
}

std::string JsonKindOf(const Json& json) {
    switch (json.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    default:
        return "an unsupported value";
    }
}

} // namespace Tessivar::Utils::Text
