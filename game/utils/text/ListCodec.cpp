#include "game/utils/text/ListCodec.hpp"

#include <cctype>

namespace Tessivar::Utils::Text {

std::string ListElementName(const std::string& itemName) {
    std::string name = itemName;
    if (!name.empty())
        name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    return "ArrayOf" + name;
}

std::vector<pugi::xml_node> ListItems(const pugi::xml_node& element, const std::string& itemName) {
    std::vector<pugi::xml_node> items;
    for (const pugi::xml_node& child : element.children())
        if (child.type() == pugi::node_element && itemName == child.name())
            items.push_back(child);
    return items;
}

} // namespace Tessivar::Utils::Text
