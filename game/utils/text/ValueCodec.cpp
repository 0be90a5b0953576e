#include "game/utils/text/ValueCodec.hpp"

#include <cctype>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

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

bool IsNil(const pugi::xml_node& element) {
    return element.attribute("xsi:nil").as_bool(false);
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
